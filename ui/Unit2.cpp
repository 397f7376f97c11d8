/*
 * Builds the modal help window: a fixed text in a memo and a button below it. The constructor does
 * all the work: it makes both children with the dialog as parent, so Qt destroys them with it,
 * places them at fixed coordinates and gives the memo the focus. After that only two events
 * matter: a click on the button closes the window, and a plain Escape is swallowed before QDialog
 * sees it.
 */
#include "Unit2.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/Memo.h"
#include "platform/SystemColors.h"
#include "platform/WindowFrame.h"
#include "platform/WindowLook.h"

namespace lomivka {

namespace {

// One element is one line of the memo. The leading spaces hang continuation lines under the text
// of their command, so a changed command name needs its indent changed too.
const char* const kHelpLines[] = {
    "     Program vykresluje grafy kvadratických funkcí v závislosti na hodnotě koeficientu a.",
    "     Meze na osách je nutno volit symetricky. ",
    "",
    "Volby:",
    "",
    "Kreslení - po zadání všech údajů se vykreslí graf.",
    "Nové zadání - volíme pouze jinou hodnotu a, při této volbě nelze volit jiné meze na osách,",
    "                       pak volba Kreslení . Grafy jsou odlišeny barevně pro prvních 10 grafů,",
    "                       pak už se vše kreslí stejnou barvou. Osy mají vždy stejnou barvu jako",
    "                       poslední graf.",
    "Mazání - možno začít vše od začátku včetně jiných mezí na osách, po zadání údajů stiskněte ",
    "              tlačítko Kreslení.",
    "Konec - ukončení aplikace.",
    "",
    "",
};

// The literals hold Czech letters in several bytes, hence fromUtf8 and not a Latin-1 conversion.
QString helpText() {
    QStringList lines;
    for (const char* line : kHelpLines) lines << QString::fromUtf8(line);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("O programu"));
    setWindowIcon(programIcon());
    setFont(formFont(11));
    fillBackground(this, SystemColor::BtnFace);

    Memo1 = new Memo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(4, 8, 455, 217);
    Memo1->setTabChangesFocus(true);  // Tab moves on to Konec, as in any memo that takes no tabs
    Memo1->setPlainText(helpText());
    Memo1->moveCursor(QTextCursor::Start);

    Button1 = new QPushButton(QStringLiteral("Konec"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(392, 240, 65, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    setTabOrder(Memo1, Button1);
    Memo1->setFocus();

    placeByFrame(this, QPoint(135, 150), QSize(474, 300));
    setModal(true);
}

void TForm2::Button1Click() { close(); }

void TForm2::keyPressEvent(QKeyEvent* event) {
    // QDialog's own handler rejects the dialog on Escape, so this returns before calling it. Other
    // keys still get the base class's handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) return;  // stays open
    QDialog::keyPressEvent(event);
}

}  // namespace lomivka
