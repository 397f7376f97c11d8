/*
 * Shows the program's modal boxes in one common look and runs commands under the arithmetic
 * setting they need. showMessage, showFault and confirmQuit go through execBox, which returns once
 * the box is answered. runCommand turns a FloatingPointFault into showFault, after the command's
 * own stack has unwound.
 */
#include "Dialogs.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "WindowFrame.h"
#include "WindowLook.h"
#include "engine/ExtendedUnit.h"

namespace lomivka {

// "LOMIVKA.EXE" gives "Lomivka", while "my.app.exe" gives "my", as the first character keeps its
// case. A name that starts with a full stop gives an empty title.
QString applicationTitleFrom(const QString& executablePath) {
    const QString name = QFileInfo(executablePath).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString applicationTitle() { return applicationTitleFrom(QCoreApplication::applicationFilePath()); }

namespace {

// Like the system's boxes: the program's icon on the window, plain buttons centred below the text.
int execBox(QMessageBox::Icon icon, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
            QMessageBox::StandardButton escapeButton) {
    QMessageBox box(icon, title, text, buttons);
    centreByFrame(&box);
    box.setWindowIcon(programIcon());
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(escapeButton);
    // The style may put icons on standard buttons; an empty icon takes them off.
    for (QAbstractButton* button : box.buttons()) button->setIcon(QIcon());
    if (auto* row = box.findChild<QDialogButtonBox*>()) row->setCenterButtons(true);
    return box.exec();
}

}  // namespace

void showMessage(const QString& text) {
    execBox(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

void showFault(FaultKind kind) {
    execBox(QMessageBox::Critical, applicationTitle(), QString::fromUtf8(faultText(kind)) + QLatin1Char('.'),
            QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

bool confirmQuit() {
    // Enter answers Yes, the default button; Escape or closing the box answers No.
    return execBox(QMessageBox::Question, QStringLiteral("Confirm"), QStringLiteral("Opravdu chcete skončit?"),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No) == QMessageBox::Yes;
}

void runCommand(const std::function<void()>& command) {
    // Lives past the catch, so the error box is also shown under this setting.
    const ExtendedArithmetic unit;
    try {
        command();
    } catch (const FloatingPointFault& fault) {
        showFault(fault.kind());
    }
}

void focusField(QLineEdit* field) {
    field->setFocus(Qt::TabFocusReason);
    // A field that already has the focus gets no focus event, so the text is selected here in any
    // case.
    field->selectAll();
}

}  // namespace lomivka
