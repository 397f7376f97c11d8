/*
 * Builds the main window from tables of designed controls and runs its commands, which plot y=ax^2
 * curves into one picture. The constructor walks the tables and fills the member pointer each row
 * names, so later steps such as the buddies and the tab order rely on the rows having been placed.
 * A drawing reads the five fields as text, has them validated and only then passes them to
 * DrawGraph with the picture and GraphCounter. Button2Click and Button4Click prepare the next
 * curve or a blank start through the same counter and the limits' read-only state.
 */
#include "Unit1.h"

#include <array>

#include <QAction>
#include <QCloseEvent>
#include <QWindow>
#include <QtMath>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include "Unit2.h"
#include "engine/GraphDrawing.h"
#include "platform/Dialogs.h"
#include "platform/EntryField.h"
#include "platform/PictureBox.h"
#include "platform/SystemColors.h"
#include "platform/WindowFrame.h"
#include "platform/WindowLook.h"

namespace lomivka {

// Shared by the whole program and not a member, so it outlives a window and each new one must set
// it back to 0.
std::int32_t GraphCounter = 0;

namespace {

constexpr QSize kOuterSize(799, 568);
constexpr QPoint kPosition(2, 3);

// A control as designed: where the window keeps it, its name, geometry and text.
template <typename Control>
struct ControlSpec {
    // Names the TForm1 member that the constructor fills with the new control; a row with the
    // wrong member would leave one pointer overwritten and another unset.
    Control* TForm1::*member;
    const char* name;
    QRect geometry;
    const char* text;
};
using LabelSpec = ControlSpec<QLabel>;
using EditSpec = ControlSpec<QLineEdit>;

const LabelSpec kLabels[] = {
    {&TForm1::Label4, "Label4", {208, 8, 229, 20}, "Graf kvadratické funkce y=ax^2"},
    {&TForm1::Label7, "Label7", {120, 32, 442, 13},
     "Pro správné zobrazení os je třeba dvojice mezí Xmin, Xmax a Ymin, Ymax zadávat symetricky "},
    {&TForm1::Label8, "Label8", {120, 48, 203, 13}, "vzhledem k počátku soustavy souřadnic 0."},
    {&TForm1::Label1, "Label1", {8, 74, 45, 13}, "Zadejte a"},
    {&TForm1::Label5, "Label5", {8, 122, 23, 13}, "Xmin"},
    {&TForm1::Label6, "Label6", {8, 153, 26, 13}, "Xmax"},
    {&TForm1::Label9, "Label9", {8, 189, 23, 13}, "Ymin"},
    {&TForm1::Label10, "Label10", {8, 221, 26, 13}, "Ymax"},
};

const EditSpec kEdits[] = {
    {&TForm1::Edit1, "Edit1", {64, 72, 41, 21}, "-2.5"},
    {&TForm1::Edit4, "Edit4", {64, 120, 41, 21}, "-5"},
    {&TForm1::Edit5, "Edit5", {64, 152, 41, 21}, "5"},
    {&TForm1::Edit6, "Edit6", {64, 184, 41, 21}, "-10"},
    {&TForm1::Edit7, "Edit7", {64, 216, 41, 21}, "10"},
};

struct ButtonSpec {
    QPushButton* TForm1::*member;
    const char* name;
    QRect geometry;
    const char* caption;
    void (TForm1::*onClick)();
};

const ButtonSpec kButtons[] = {
    {&TForm1::Button1, "Button1", {8, 312, 57, 25}, "Kreslení", &TForm1::Button1Click},
    {&TForm1::Button2, "Button2", {8, 368, 73, 25}, "Nové zadání", &TForm1::Button2Click},
    {&TForm1::Button4, "Button4", {8, 424, 65, 25}, "Mazání", &TForm1::Button4Click},
    {&TForm1::Button3, "Button3", {8, 480, 57, 25}, "Konec", &TForm1::Button3Click},
};

// What the picture shows after a drawing, for screen readers: the last graph's a and limits.
QString describe(const EntryTexts& t) {
    const auto q = [](const std::string& s) { return QString::fromStdString(s).trimmed(); };
    // All five values go in by one arg call, so a % typed in a field is not taken for a later
    // place marker. The starting texts give y = -2.5·x², x od -5 do 5, y od -10 do 10.
    return QStringLiteral("y = %1·x², x od %2 do %3, y od %4 do %5")
        .arg(q(t.a), q(t.xMin), q(t.xMax), q(t.yMin), q(t.yMax));
}

// Gives a new control its designed name and geometry.
template <typename Control>
Control* place(Control* control, const char* name, const QRect& geometry) {
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    GraphCounter = 0;  // a new main window starts a new run
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Lomivka"));
    setWindowIcon(programIcon());
    setFont(formFont(11));
    fillBackground(this, SystemColor::Menu);

    auto* client = new QWidget(this);
    setCentralWidget(client);
    for (const LabelSpec& s : kLabels)
        this->*s.member = place(new QLabel(QString::fromUtf8(s.text), client), s.name, s.geometry);
    // Set before the widths are measured below, since the larger font needs more room.
    Label4->setFont(formFont(16));
    // Labels keep their designed size; one whose visible text the face in use cannot fit grows
    // rather than cut a word off.
    for (const LabelSpec& s : kLabels) {
        QLabel* label = this->*s.member;
        // Trimmed because a trailing space, as in Label7, is not seen and should not make a label
        // grow. expandedTo takes the larger of each side, so no label shrinks.
        if (label->fontMetrics().horizontalAdvance(label->text().trimmed()) > label->width())
            label->resize(label->size().expandedTo(label->sizeHint()));
    }
    Label4->setAutoFillBackground(true);
    QPalette title = Label4->palette();
    title.setColor(QPalette::Window, toQColor(clSilver));
    title.setColor(QPalette::WindowText, toQColor(clRed));
    Label4->setPalette(title);

    for (const EditSpec& s : kEdits) {
        auto* field = place(new QLineEdit(QString::fromUtf8(s.text), client), s.name, s.geometry);
        makeEntryField(field);
        this->*s.member = field;
    }
    // Each field is named by its label, for screen readers.
    const std::pair<QLabel*, QLineEdit*> buddies[] = {
        {Label1, Edit1}, {Label5, Edit4}, {Label6, Edit5}, {Label9, Edit6}, {Label10, Edit7}};
    for (const auto& [label, field] : buddies) label->setBuddy(field);
    for (const ButtonSpec& s : kButtons) {
        auto* button = place(new QPushButton(QString::fromUtf8(s.caption), client), s.name, s.geometry);
        button->setAutoDefault(true);  // Enter presses the focused button
        connect(button, &QPushButton::clicked, this, s.onClick);
        this->*s.member = button;
    }

    obrazek = place(new PictureBox(client), "obrazek", QRect(120, 72, 665, 441));
    obrazek->setEnabled(false);
    obrazek->setAccessibleName(QStringLiteral("Graf"));

    menuBar()->setNativeMenuBar(false);
    Oprogramu1 = menuBar()->addAction(QStringLiteral("&O programu"));
    Oprogramu1->setObjectName(QStringLiteral("Oprogramu1"));
    connect(Oprogramu1, &QAction::triggered, this, &TForm1::Oprogramu1Click);

    QWidget* const tabOrder[] = {Edit1, Button1, Button2, Button3, Edit4, Edit5, Edit6, Edit7, Button4};
    // Links each control to the one before it, hence the start at 1. Nine controls give eight
    // links, and Tab goes from Edit1 straight to three of the buttons before it reaches the
    // limits.
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

    placeByFrame(this, kPosition, kOuterSize);
    focusField(Edit1);
}

void TForm1::changeEvent(QEvent* event) {
    // The event comes when activation is lost as well as gained; isActiveWindow lets through only
    // the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
    QMainWindow::changeEvent(event);
}

QLineEdit* TForm1::fieldFor(Field field) const {
    switch (field) {
        case Field::A: return Edit1;
        case Field::XMin: return Edit4;
        case Field::XMax: return Edit5;
        case Field::YMin: return Edit6;
        case Field::YMax: return Edit7;
    }
    return Edit1;
}

EntryTexts TForm1::entryTexts() const {
    const auto text = [](const QLineEdit* e) { return e->text().toStdString(); };
    // Filled by position with five texts of one type, so a swapped pair would compile and exchange
    // two entries unnoticed.
    return EntryTexts{text(Edit1), text(Edit4), text(Edit5), text(Edit6), text(Edit7)};
}

void TForm1::setLimitsReadOnly(bool readOnly) {
    for (QLineEdit* e : {Edit4, Edit5, Edit6, Edit7}) e->setReadOnly(readOnly);
}

void TForm1::Button1Click() {
    runCommand([this] {
        // Unlocked before the check, because Button2Click may have locked the limits and a
        // rejected limit must be open to correction.
        Edit1->setReadOnly(false);
        setLimitsReadOnly(false);
        const EntryTexts texts = entryTexts();
        const ValidationResult result = Validate(texts);
        if (const auto* failure = std::get_if<ValidationFailure>(&result)) {
            // A rejected entry leaves the picture, its description and the counter as they were.
            focusField(fieldFor(failure->field));
            showMessage(QString::fromStdString(failure->message));
            return;
        }
        struct Repaint {  // the screen shows whatever was drawn, also after a fault
            PictureBox* p;
            ~Repaint() { p->update(); }
        } repaint{obrazek};
        obrazek->setAccessibleDescription(describe(texts));
        // The labels show the limit texts exactly as typed.
        DrawGraph(std::get<PlotInput>(result), texts, obrazek->picture(), GraphCounter);
    });
}

void TForm1::Button2Click() {
    // Leaves the picture and the limits' texts alone and locks the limits, so the next curve is
    // entered for the same axes until a drawing or an erasure unlocks them.
    Edit1->clear();
    setLimitsReadOnly(true);
    focusField(Edit1);
    advanceGraphCounter(GraphCounter);
}

void TForm1::Button4Click() {
    RasterCanvas& canvas = obrazek->raster();
    canvas.setBrushColor(clWhite);
    // The window's outer size, in the surface's device pixels.
    const QSize outer = frameGeometry().size();
    const qreal ratio = obrazek->devicePixelRatioF();
    // Rounded up so a fractional ratio leaves no strip uncovered: at 1.25 a width of 799 is
    // 998.75, filled as 999.
    canvas.fillRect(0, 0, qCeil(outer.width() * ratio), qCeil(outer.height() * ratio));
    obrazek->setVisible(false);
    obrazek->setAccessibleDescription(QString());
    for (QLineEdit* e : {Edit1, Edit4, Edit5, Edit6, Edit7}) e->clear();
    setLimitsReadOnly(false);
    focusField(Edit1);
    GraphCounter = 0;
}

// Goes through closeEvent, so the button asks the same question as the window's own close control.
void TForm1::Button3Click() { close(); }

void TForm1::Oprogramu1Click() {
    if (!about_) return;
    // winId() makes the native window; before that windowHandle() would return null.
    about_->winId();  // stays above the main window while it is open
    about_->windowHandle()->setTransientParent(windowHandle());
    about_->exec();
}

bool TForm1::FormCloseQuery() { return confirmQuit(); }

void TForm1::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

}  // namespace lomivka
