// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBoxes.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

#include "ApplicationTitle.h"
#include "WindowFrame.h"
#include "WindowLook.h"

namespace lomivka {

namespace {

// Room the title bar needs for the whole caption beside the window icon and its buttons. A
// window manager's title font and buttons are its own: a bold face a quarter larger than the
// application's stands in for the widest title font in common use, and there is room for the
// icon and three buttons (some window managers keep minimise and maximise on every dialog)
// with their padding.
int captionWidth(const QString& caption) {
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    titleFont.setPixelSize(qRound(QFontInfo(QApplication::font()).pixelSize() * 1.25));
    const QFontMetrics metrics(titleFont);
    const int button = metrics.height() + 8;
    return metrics.horizontalAdvance(caption) + 5 * button;
}

// The box lays itself out again whenever it shows; a spacer as wide as the caption needs keeps
// it at least that wide.
void keepWideEnoughFor(QMessageBox& box, const QString& caption) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    grid->addItem(new QSpacerItem(captionWidth(caption), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// The platform's boxes say Yes, No and OK in English whatever language Qt's own texts are in.
QString platformCaptionOf(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Yes: return QStringLiteral("&Yes");
        case QMessageBox::No: return QStringLiteral("&No");
        default: return QStringLiteral("OK");
    }
}

// Like the system's boxes: the program's icon on the window, plain buttons centred below the text.
int execBox(QMessageBox::Icon icon, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
            QMessageBox::StandardButton escapeButton) {
    QMessageBox box(icon, title, text, buttons, nullptr,
                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint);
    centreByFrame(&box);
    box.setWindowIcon(programIcon());
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(escapeButton);
    for (QAbstractButton* button : box.buttons()) {
        button->setIcon(QIcon());
        button->setText(platformCaptionOf(box.standardButton(button)));
    }
    if (auto* row = box.findChild<QDialogButtonBox*>()) {
        row->setCenterButtons(true);
        row->setFocusProxy(nullptr);  // only the focused button reports the focus to screen readers
    }
    keepWideEnoughFor(box, title);
    return box.exec();
}

}  // namespace

void showMessage(const QString& text) {
    execBox(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

void showError(const QString& text) {
    execBox(QMessageBox::Critical, applicationTitle(), text + QLatin1Char('.'), QMessageBox::Ok, QMessageBox::Ok,
            QMessageBox::Ok);
}

bool askYesNo(const QString& caption, const QString& question) {
    return execBox(QMessageBox::Question, caption, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                   QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace lomivka
