// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutWindow.h"

#include <QKeyEvent>
#include <QPushButton>

#include "Texts.h"
#include "platform/Fonts.h"
#include "platform/Memo.h"
#include "platform/SystemColours.h"
#include "platform/WindowFrame.h"
#include "platform/WindowLook.h"

namespace lomivka {

namespace {

// Lays out a modal dialog at fixed pixel places: a memo with the help text and a button that
// closes it. The constructor does the whole setup, owns both controls through Qt's parent links
// and puts the keyboard on the text. keyPressEvent changes a single thing in how QDialog treats
// keys.
constexpr QPoint kPosition(135, 150);
constexpr QSize kOuterSize(474, 300);
constexpr QRect kHelpGeometry(4, 8, 455, 217);
constexpr QRect kCloseGeometry(392, 240, 65, 25);
constexpr int kFontHeight = 11;

}  // namespace

AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QString::fromUtf8(texts::kAboutCaption));
    setWindowIcon(programIcon());
    setFont(Fonts::ofApplication().form(kFontHeight));
    fillBackground(this, SystemColour::BtnFace);

    helpText_ = new Memo(this);
    helpText_->setObjectName(QStringLiteral("Memo1"));
    helpText_->setAccessibleName(QString::fromUtf8(texts::kAboutCaption));
    helpText_->setGeometry(kHelpGeometry);
    helpText_->setTabChangesFocus(true);  // Tab moves on to Konec, as in any memo that takes no tabs
    helpText_->setPlainText(texts::helpLines().join(QLatin1Char('\n')));
    helpText_->moveCursor(QTextCursor::Start);

    closeButton_ = new QPushButton(QString::fromUtf8(texts::kAboutClose), this);
    closeButton_->setObjectName(QStringLiteral("Button1"));
    closeButton_->setGeometry(kCloseGeometry);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);
    setTabOrder(helpText_, closeButton_);
    // The window is not shown yet; Qt keeps this choice and the memo gets the keyboard once the
    // window is active.
    helpText_->setFocus();

    placeByFrame(this, kPosition, kOuterSize);
    // Qt applies modality as a window is shown, so this has to come before that.
    setModal(true);
}

// QDialog rejects itself on Escape, so a plain Escape is dropped before the base class sees it.
void AboutWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) return;  // stays open
    QDialog::keyPressEvent(event);
}

}  // namespace lomivka
