// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QTableWidget>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QTabWidget>
#include <QMenu>
#include <QPrintDialog>
#include <QLocale>
#include <QTranslator>
#include <QFileSystemModel>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QAbstractItemView>
#include <QSet>
#include <QTranslator>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QFontInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <limits>

#ifndef Q_OS_WIN
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <QtMath>

#include "InkComparison.h"
#include "VectorProof.h"
#include "engine/ExtendedUnit.h"
#include "platform/Announcer.h"
#include "platform/ApplicationTitle.h"
#include "platform/Command.h"
#include "outputs/formats/LessonFile.h"
#include "platform/Memo.h"
#include "platform/PictureBox.h"
#include "ui/ProjectionView.h"
#include "platform/SoundPlayer.h"
#include "ui/AboutWindow.h"
#include "ui/CaptionChoice.h"
#include "ui/MainWindow.h"
#include "ui/SpokenTexts.h"
#include "ui/Texts.h"
#include "ui/ValuesTable.h"
#include "engine/ValueTable.h"

namespace lomivka {
namespace {

// Waits for the next modal window to show, then hands it to `act`; nothing if none shows.
// A check that fails inside `act` must not leave the window open and the test waiting in its
// modal loop: whatever `act` leaves open is closed, and that is a failure of its own.
class OnNextModal {
public:
    explicit OnNextModal(std::function<void(QWidget*)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
                timer_.stop();
                seen = true;
                act_(modal);
                // Access keys press their button a moment later.
                if (!QTest::qWaitFor([modal] { return !modal->isVisible(); }, 2000)) {
                    ADD_FAILURE() << "the modal window was left open";
                    modal->close();
                }
            }
        });
        timer_.start(5);
    }
    bool seen = false;

private:
    std::function<void(QWidget*)> act_;
    QTimer timer_;
};

// What a message box showed, and what had the focus while it was up.
struct BoxSeen {
    QString title, text, focusName, selected;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool shown = false;
    bool buttonsCentred = false, plainButtons = true, windowIcon = false;
    bool onlyCloseButton = false, captionFits = false;
};

// Whether a box is wide enough for its whole caption in any window manager's title bar: a bold
// title font no smaller than the application's, beside an icon and a close button at least.
bool captionFits(const QWidget* box) {
    QFont title = QApplication::font();
    title.setBold(true);
    const QFontMetrics metrics(title);
    return box->width() >= metrics.horizontalAdvance(box->windowTitle()) + 2 * metrics.height();
}

void pressDefault(QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }

// Runs trigger, answers the box it opens with answer and reports what the box showed and
// what had the focus in window while it was up.
BoxSeen answerBox(const std::function<void()>& trigger, const std::function<void(QMessageBox*)>& answer,
                  const QWidget* window = nullptr) {
    BoxSeen seen;
    OnNextModal watch([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        QRect row;
        for (QAbstractButton* b : box->buttons()) {
            seen.buttons << b->text();
            seen.plainButtons = seen.plainButtons && b->icon().isNull();
            row |= QRect(b->mapTo(box, QPoint(0, 0)), b->size());
        }
        seen.buttonsCentred = std::abs(row.center().x() - box->rect().center().x()) <= 1;
        seen.windowIcon = !box->windowIcon().isNull();
        const Qt::WindowFlags flags = box->windowFlags();
        seen.onlyCloseButton = flags.testFlag(Qt::WindowCloseButtonHint) && flags.testFlag(Qt::CustomizeWindowHint) &&
                               !(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        seen.captionFits = captionFits(box);
        if (const QWidget* focused = window ? window->focusWidget() : nullptr) {
            seen.focusName = focused->objectName();
            if (const auto* field = qobject_cast<const QLineEdit*>(focused)) seen.selected = field->selectedText();
        }
        answer(box);
    });
    trigger();
    return seen;
}


class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    QList<QLineEdit*> fields() const { return {ui.aField, ui.xMinField, ui.xMaxField, ui.yMinField, ui.yMaxField}; }
    void setTexts(const QStringList& t) {
        for (int i = 0; i < 5; ++i) fields()[i]->setText(t[i]);
    }
    // Presses Kreslení; answers any box with Enter and reports it.
    BoxSeen draw() {
        return answerBox([this] { QTest::mouseClick(ui.drawButton, Qt::LeftButton); }, pressDefault, &form);
    }
    Colour axisColour() { return ui.picture->raster().pixel(10, 220); }
    // A click on the button itself, as a user makes it.
    static void press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void openAbout() {
        QMenuBar* bar = form.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(ui.aboutAction).center());
    }

    MainWindow form;
    AboutWindow& about = form.aboutWindow();
    const MainWindow::Controls& ui = form.controls();
    std::int32_t counter() const { return form.session().counter().value(); }
};

TEST_F(MainWindowTest, StartState) {
    const QStringList texts{"-2.5", "-5", "5", "-10", "10"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fields()[i]->text(), texts[i]);
        EXPECT_FALSE(fields()[i]->isReadOnly());
    }
    EXPECT_EQ(form.windowTitle(), "Lomivka");
    EXPECT_EQ(form.windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    EXPECT_EQ(form.focusWidget(), ui.aField);
    EXPECT_EQ(ui.aField->selectedText(), "-2.5");
    EXPECT_TRUE(ui.picture->isVisible());
    EXPECT_FALSE(ui.picture->isEnabled());
    EXPECT_FALSE(ui.picture->hasContent());
    EXPECT_EQ(ui.picture->geometry(), QRect(120, 72, 665, 441));
    EXPECT_EQ(counter(), 0);
    EXPECT_EQ(ui.symmetryHint->text(),
              "Pro správné zobrazení os je třeba dvojice mezí Xmin, Xmax a Ymin, Ymax zadávat symetricky ");

    const QList<QWidget*> order{ui.drawButton, ui.newEntryButton, ui.quitButton, ui.xMinField, ui.xMaxField,
                                ui.yMinField,   ui.yMaxField,   ui.eraseButton, ui.aField};
    for (QWidget* expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
        if (auto* e = qobject_cast<QLineEdit*>(expected)) {
            EXPECT_EQ(e->selectedText(), e->text());
        }
    }
    // A mouse click does not select.
    QTest::mouseClick(ui.xMaxField, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), ui.xMaxField);
    EXPECT_EQ(ui.xMaxField->selectedText(), "");
    // Enter in a field does nothing; Enter on a focused button presses it.
    QTest::keyClick(ui.xMaxField, Qt::Key_Return);
    EXPECT_FALSE(ui.picture->hasContent());
    ui.drawButton->setFocus();
    QTest::keyClick(ui.drawButton, Qt::Key_Return);
    EXPECT_EQ(counter(), 1);
}

// The designed face with its bitmap strikes; every label at its designed size, the help text
// whole in its memo.
TEST_F(MainWindowTest, TheDesignedFaceAndSizes) {
    if (QFontInfo(ui.aField->font()).family() != "MS Sans Serif")
        GTEST_SKIP() << "the designed face is not installed here (under Wine, say)";
    const struct {
        QWidget* widget;
        int cellHeight;
    } fonts[] = {{ui.title, 20}, {ui.symmetryHint, 13}, {ui.aField, 13}, {ui.newEntryButton, 13}, {about.helpText(), 13}};
    for (const auto& f : fonts) {
        const QFontInfo info(f.widget->font());
        EXPECT_EQ(info.family(), "MS Sans Serif") << f.widget->objectName().toStdString();
        EXPECT_EQ(info.pixelSize(), f.cellHeight) << f.widget->objectName().toStdString();
    }
    EXPECT_EQ(ui.title->geometry(), QRect(208, 8, 229, 20));
    EXPECT_EQ(ui.symmetryHint->geometry(), QRect(120, 32, 442, 13));
    EXPECT_EQ(ui.aLabel->geometry(), QRect(8, 74, 45, 13));
    about.show();
    const QTextDocument* help = about.helpText()->document();
    const QTextBlock last = help->lastBlock().previous().previous();  // the last line with text
    ASSERT_EQ(last.text(), "Konec - ukončení aplikace.");
    QTextCursor end(last);
    end.movePosition(QTextCursor::EndOfBlock);
    EXPECT_LE(about.helpText()->cursorRect(end).bottom(), about.helpText()->viewport()->height());
    about.hide();
}

TEST_F(MainWindowTest, DrawingTheDesignExample) {
    const BoxSeen box = draw();
    EXPECT_FALSE(box.shown);
    EXPECT_EQ(counter(), 1);
    EXPECT_TRUE(ui.picture->isVisible());
    ASSERT_TRUE(ui.picture->hasContent());
    EXPECT_EQ(ui.picture->raster().pixel(200, 437), clBlack);
    EXPECT_EQ(ui.picture->raster().pixel(664, 217), clBlack);
}

TEST_F(MainWindowTest, BadInputIsReportedOnItsField) {
    const struct {
        QStringList texts;
        const char* field;
        const char* message;
    } cases[] = {
        {{"", "-5", "5", "-10", "10"}, "Edit1", "Chybně zadaný údaj a"},
        {{"0", "-5", "5", "-10", "10"}, "Edit1", "Chybně zadaný údaj a"},
        {{"1", "abc", "5", "-10", "10"}, "Edit4", "Chybně zadaný údaj Xmin"},
        {{"1", "-5", "4", "-10", "10"}, "Edit5", "Chybně zadaný údaj Xmax"},
        {{"1", "-5", "5", "1 0", "10"}, "Edit6", "Chybně zadaný údaj Ymin"},
        {{"1", "-5", "5", "-10", "10.5"}, "Edit7", "Chybně zadaný údaj Ymax"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        setTexts(c.texts);
        ui.eraseButton->setFocus();
        const bool wasVisible = ui.picture->isVisible();
        const BoxSeen box = draw();
        ASSERT_TRUE(box.shown);
        EXPECT_EQ(box.focusName, c.field);
        EXPECT_EQ(box.selected, form.findChild<QLineEdit*>(c.field)->text());
        EXPECT_EQ(box.text, QString::fromUtf8(c.message));
        EXPECT_EQ(box.title, applicationTitle());
        EXPECT_EQ(box.icon, QMessageBox::NoIcon);
        EXPECT_EQ(box.buttons, QStringList{"OK"});
        EXPECT_TRUE(box.buttonsCentred);
        EXPECT_TRUE(box.plainButtons);
        EXPECT_TRUE(box.onlyCloseButton);
        EXPECT_TRUE(box.captionFits);
        EXPECT_EQ(counter(), 0);
        EXPECT_FALSE(ui.picture->hasContent());
        EXPECT_EQ(ui.picture->isVisible(), wasVisible);
    }
}

TEST_F(MainWindowTest, OverflowWhileReadingShowsTheErrorBox) {
    press(ui.newEntryButton);  // locks the limits
    setTexts({"1", "-5", "1e5000", "-10", "10"});
    const BoxSeen box = draw();
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.text, "Floating point overflow.");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.title, applicationTitle());
    EXPECT_EQ(box.focusName, "Button1");  // where the click put it; no field took it
    for (QLineEdit* e : fields()) EXPECT_FALSE(e->isReadOnly());
    EXPECT_EQ(counter(), 1);
    // The program carries on: the next drawing works.
    setTexts({"-2.5", "-5", "5", "-10", "10"});
    EXPECT_FALSE(draw().shown);
    EXPECT_EQ(counter(), 2);
}

TEST_F(MainWindowTest, AFaultInTheDrawingKeepsWhatWasDrawn) {
    setTexts({"1e4932", "-5", "5", "-10", "10"});
    const BoxSeen box = draw();
    EXPECT_EQ(box.text, "Floating point overflow.");
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(axisColour(), clBlack);
    setTexts({"-2.5", "-1e5120", "1e5120", "-10", "10"});
    EXPECT_EQ(draw().text, "Invalid floating point operation.");
    EXPECT_EQ(axisColour(), clRed);
    // The description says how far each drawing got.
    const QString said = texts::pictureDescription(form.session().scene());
    EXPECT_EQ(said.count(QStringLiteral("kreslení přerušila chyba")) + said.count(QStringLiteral("křivku nenakreslila chyba")), 2)
        << said.toStdString();
}

TEST_F(MainWindowTest, ColourSequences) {
    const Colour table[] = {clBlack, clRed, clGreen, clBlue, clYellow, clGray, clPurple, clMaroon, clFuchsia, clBlack, clBlack};
    for (const Colour expected : table) {
        ASSERT_FALSE(draw().shown);
        EXPECT_EQ(axisColour(), expected);
    }

    press(ui.eraseButton);
    EXPECT_FALSE(ui.picture->isVisible());
    EXPECT_EQ(ui.picture->raster().pixel(332, 220), clWhite);
    for (QLineEdit* e : fields()) EXPECT_EQ(e->text(), "");
    EXPECT_EQ(draw().text, "Chybně zadaný údaj a");
    EXPECT_FALSE(ui.picture->isVisible());

    // Draw, then new entry with a new a and draw again, as the help text describes.
    setTexts({"-2.5", "-5", "5", "-10", "10"});
    const Colour cycle[] = {clBlack, clGreen, clYellow, clPurple, clFuchsia, clBlack};
    for (const Colour expected : cycle) {
        ASSERT_FALSE(draw().shown);
        EXPECT_TRUE(ui.picture->isVisible());
        EXPECT_EQ(axisColour(), expected);
        press(ui.newEntryButton);
        EXPECT_EQ(ui.aField->text(), "");
        EXPECT_EQ(form.focusWidget(), ui.aField);
        for (QLineEdit* e : fields().mid(1)) EXPECT_TRUE(e->isReadOnly());
        ui.aField->setText("1");
    }
}

TEST_F(MainWindowTest, NewEntryAndEraseAdjustTheCounter) {
    press(ui.newEntryButton);
    press(ui.newEntryButton);
    EXPECT_EQ(counter(), 2);
    EXPECT_EQ(draw().text, "Chybně zadaný údaj a");  // a left empty
    EXPECT_EQ(counter(), 2);
    for (QLineEdit* e : fields()) EXPECT_FALSE(e->isReadOnly());

    press(ui.eraseButton);  // before any drawing: creates the white surface
    EXPECT_EQ(counter(), 0);
    ASSERT_TRUE(ui.picture->hasContent());
    EXPECT_FALSE(ui.picture->isVisible());
    setTexts({"-2.5", "-5", "5", "-10", "10"});
    EXPECT_FALSE(draw().shown);
    EXPECT_TRUE(ui.picture->isVisible());
    EXPECT_EQ(axisColour(), clBlack);
}

// Texts the program sets leave nothing to undo: Ctrl+Z in a field the program cleared keeps it
// empty, while what the user typed afterwards can still be undone.
TEST_F(MainWindowTest, ClearedFieldsHaveNothingToUndo) {
    const struct {
        const char* command;
        QPushButton* button;
        QList<QLineEdit*> cleared;
    } cases[] = {
        {"Nové zadání", ui.newEntryButton, {ui.aField}},
        {"Mazání", ui.eraseButton, {ui.aField, ui.xMinField, ui.xMaxField, ui.yMinField, ui.yMaxField}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        setTexts({"-2.5", "-5", "5", "-10", "10"});
        for (QLineEdit* field : fields()) QTest::keyClicks(field, "7");  // something of the user's to undo
        press(c.button);
        for (QLineEdit* field : c.cleared) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(field->text(), "") << field->objectName().toStdString();
        }
        QTest::keyClicks(ui.aField, "3");
        QTest::keyClick(ui.aField, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(ui.aField->text(), "");
    }
}

// Nové zadání locks only limits Kreslení would take: empty or refused ones stay open for typing,
// and what it says is true.
TEST_F(MainWindowTest, NewEntryLocksOnlyLimitsThatRead) {
    const struct {
        QStringList texts;
        bool locked;
    } cases[] = {
        {{"1", "-5", "5", "-10", "10"}, true},
        {{"1", "", "", "", ""}, false},  // as after Mazání
        {{"1", "abc", "5", "-10", "10"}, false},
        {{"1", "-5", "4", "-10", "10"}, false},
        {{"1", "-5", "5", "-10", "1e5000"}, false},  // a fault while reading
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts.join(' ').toStdString());
        for (QLineEdit* e : fields()) e->setReadOnly(false);
        setTexts(c.texts);
        const std::int32_t before = counter();
        press(ui.newEntryButton);
        EXPECT_EQ(counter(), before + 1);
        for (QLineEdit* e : fields().mid(1)) EXPECT_EQ(e->isReadOnly(), c.locked);
        EXPECT_EQ(ui.announcer->lastMessage().toStdString(),
                  c.locked ? "Nové zadání, kurzor v prázdném poli a, meze zůstávají"
                           : "Nové zadání, kurzor v prázdném poli a, meze je třeba zadat");
    }
}

TEST_F(MainWindowTest, ReadOnlyFieldsRefuseTypingButLookTheSame) {
    ui.xMinField->setFocus();
    ui.drawButton->setFocus();  // neither field focused: no text cursor in either grab
    const QImage editable = ui.xMinField->grab().toImage();
    press(ui.newEntryButton);
    ASSERT_TRUE(ui.xMinField->isReadOnly());
    ui.drawButton->setFocus();
    EXPECT_EQ(ui.xMinField->grab().toImage(), editable);

    QTest::keyClick(ui.newEntryButton, Qt::Key_Tab);  // Button2 -> Button3 -> Edit4
    ui.quitButton->setFocus();
    QTest::keyClick(ui.quitButton, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), ui.xMinField);
    EXPECT_EQ(ui.xMinField->selectedText(), "-5");
    QTest::keyClicks(ui.xMinField, "7");
    QTest::keyClick(ui.xMinField, Qt::Key_Backspace);
    EXPECT_EQ(ui.xMinField->text(), "-5");
}

TEST_F(MainWindowTest, QuitAsksFirst) {
    const struct {
        const char* how;
        std::function<void(QMessageBox*)> answer;
        bool closes;
    } cases[] = {
        {"No", [](QMessageBox* b) { b->button(QMessageBox::No)->click(); }, false},
        {"Escape", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }, false},
        {"its close box", [](QMessageBox* b) { b->close(); }, false},
        {"key N", [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_N); }, false},
        {"Enter on Yes", pressDefault, true},
    };
    ASSERT_FALSE(draw().shown);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const BoxSeen box = answerBox([&] { press(ui.quitButton); }, c.answer);
        ASSERT_TRUE(box.shown);
        EXPECT_EQ(box.title, "Confirm");
        EXPECT_EQ(box.text, "Opravdu chcete skončit?");
        EXPECT_EQ(box.icon, QMessageBox::Question);
        EXPECT_EQ(box.buttons, (QStringList{"&Yes", "&No"}));
        EXPECT_TRUE(box.buttonsCentred);
        EXPECT_TRUE(box.plainButtons);
        EXPECT_TRUE(box.windowIcon);
        EXPECT_TRUE(box.onlyCloseButton);
        EXPECT_TRUE(box.captionFits);
        EXPECT_EQ(form.isVisible(), !c.closes);
        EXPECT_EQ(counter(), 1);
        EXPECT_EQ(ui.aField->text(), "-2.5");
    }
}

TEST_F(MainWindowTest, TheCloseBoxAsksTheSameQuestion) {
    const BoxSeen box = answerBox([&] { form.close(); }, [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Y); });
    EXPECT_EQ(box.text, "Opravdu chcete skončit?");
    EXPECT_FALSE(form.isVisible());
}

TEST_F(MainWindowTest, AboutWindowIsModalAndKeepsItsText) {
    const QStringList expectedStart{
        "     Program vykresluje grafy kvadratických funkcí v závislosti na hodnotě koeficientu a.",
        "     Meze na osách je nutno volit symetricky. ", "", "Volby:", ""};
    bool checked = false;
    OnNextModal first([&](QWidget* w) {
        ASSERT_EQ(w, &about);
        // Activation and the focus that follows it may come a moment later (under Wine).
        (void)QTest::qWaitFor([&] { return QApplication::focusWidget() == about.helpText(); }, 5000);
        EXPECT_EQ(about.windowTitle(), "O programu");
        const QStringList lines = about.helpText()->toPlainText().split('\n');
        EXPECT_EQ(lines.size(), 15);
        EXPECT_EQ(lines.mid(0, 5), expectedStart);
        EXPECT_EQ(lines[12], "Konec - ukončení aplikace.");
        EXPECT_EQ(QApplication::focusWidget(), about.helpText())
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        EXPECT_FALSE(about.helpText()->textCursor().hasSelection());
        EXPECT_EQ(QApplication::activeModalWidget(), &about);  // the main window takes no input
        EXPECT_EQ(about.windowModality(), Qt::ApplicationModal);
        QTest::keyClick(about.helpText(), Qt::Key_Tab);  // moves on, types no tab
        EXPECT_EQ(QApplication::focusWidget(), about.closeButton());
        QTest::keyClick(about.closeButton(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), about.helpText());
        EXPECT_FALSE(about.helpText()->toPlainText().contains('\t'));
        EXPECT_FALSE(about.windowIcon().isNull());
        QTest::keyClicks(about.helpText(), "Ahoj");
        QTest::keyClick(&about, Qt::Key_Escape);  // does not close it
        EXPECT_TRUE(about.isVisible());
        checked = true;
        QTest::mouseClick(about.closeButton(), Qt::LeftButton);
    });
    openAbout();
    ASSERT_TRUE(QTest::qWaitFor([&] { return checked && !about.isVisible(); }, 5000));
    EXPECT_FALSE(about.isVisible());
    EXPECT_TRUE(form.isVisible());

    OnNextModal second([&](QWidget*) {
        EXPECT_TRUE(about.helpText()->toPlainText().startsWith("Ahoj"));
        about.close();  // the close box
    });
    QApplication::setActiveWindow(&form);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);  // the menu's access key
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.seen; }, 5000));
    EXPECT_FALSE(about.isVisible());
}

TEST_F(MainWindowTest, FieldsTakeAnyLengthAndOnlyTheFirstLineOfAPaste) {
    // A valid number longer than 32,767 characters: leading blanks are skipped.
    const QString longOne = QString(40000, ' ') + "-2.5";
    ui.aField->setFocus();
    ui.aField->selectAll();
    QGuiApplication::clipboard()->setText(longOne);
    QTest::keyClick(ui.aField, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ui.aField->text(), longOne);
    EXPECT_FALSE(draw().shown);
    EXPECT_EQ(counter(), 1);

    const struct {
        const char* before;
        int cursor;
        const char* clipboard;
        const char* after;
    } cases[] = {
        {"", 0, "-2.5\n", "-2.5"},       {"", 0, "-2.5\r\n7", "-2.5"}, {"15", 1, "2\n3", "125"},
        {"-5", 2, "\nabc", "-5"},         {"1", 1, "0\u2029x", "10"},   {"", 0, "7", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard);
        ui.xMinField->setText(c.before);
        ui.xMinField->setFocus();
        ui.xMinField->setCursorPosition(c.cursor);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        QTest::keyClick(ui.xMinField, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(ui.xMinField->text(), c.after);
    }
}

// Numbers as a Czech speaker says them, which speech layers pass to the synthesiser whole: at
// most four significant digits, powers of ten outside 0.0001 to a million.
TEST(SpokenTexts, NumbersAsSpoken) {
    const struct {
        long double value;
        const char* spoken;
    } numbers[] = {
        {0, "0"}, {0.5L, "0 celá 5"}, {-4.47213595L, "minus 4 celá 472"}, {0.05L, "0 celá 05"},
        {0.0001L, "0 celá 0001"}, {0.000001L, "1 krát 10 na minus 6"}, {12345.678L, "12350"},
        {999999.9L, "1 krát 10 na 6"}, {9e18L, "9 krát 10 na 18"}, {-1e300L, "minus 1 krát 10 na 300"},
        {-62.5L, "minus 62 celá 5"}, {std::numeric_limits<long double>::infinity(), "nekonečno"},
    };
    for (const auto& n : numbers) EXPECT_EQ(texts::spokenNumber(n.value).toStdString(), n.spoken) << static_cast<double>(n.value);
    const struct {
        const char* typed;
        const char* spoken;
    } fields[] = {
        {"-2.5", "minus 2 celá 5"}, {" .5", "0 celá 5"}, {"2e-1", "0 celá 2"}, {"-10", ""}, {"abc", ""}, {"1.2.3", ""},
        {"", ""}, {"1e99999999", "nekonečno"},
    };
    for (const auto& f : fields) EXPECT_EQ(texts::spokenFieldValue(QString::fromUtf8(f.typed)).toStdString(), f.spoken) << f.typed;
    // A value of 300 digits is said in a few words.
    EXPECT_EQ(texts::spokenFieldValue(QStringLiteral("1.") + QString(300, u'7')).toStdString(), "1 celá 778");
}

TEST_F(MainWindowTest, ScreenReadersHearNamesAndWhatThePictureShows) {
    const auto name = [](QObject* o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name); };
    EXPECT_EQ(name(ui.aField), "Zadejte a");
    EXPECT_EQ(name(ui.xMinField), "Xmin");
    EXPECT_EQ(name(ui.yMaxField), "Ymax");
    EXPECT_EQ(name(ui.newEntryButton), "Nové zadání");
    EXPECT_EQ(name(ui.picture), "Graf");
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form.menuBar());
    ASSERT_EQ(bar->childCount(), 1);
    EXPECT_EQ(bar->child(0)->text(QAccessible::Name), "O programu");
    // A field's value is heard again with its decimal point, which speech layers drop from "-2.5";
    // the text stays as typed.
    const auto fieldDescription = [](QLineEdit* f) { return QAccessible::queryAccessibleInterface(f)->text(QAccessible::Description); };
    EXPECT_EQ(fieldDescription(ui.aField), "minus 2 celá 5");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ui.aField)->text(QAccessible::Value), "-2.5");
    EXPECT_EQ(fieldDescription(ui.xMinField), "") << "a whole number is heard whole";

    const auto description = [&] {
        return QAccessible::queryAccessibleInterface(ui.picture)->text(QAccessible::Description);
    };
    EXPECT_EQ(description(), "");
    EXPECT_EQ(name(about.helpText()), "O programu");
    // An image, showing exactly while it shows a drawing.
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(ui.picture);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_TRUE(picture->state().invisible);

    // Every drawing since the picture was last cleared, in order, with its colour and shape, in
    // words for speech; the limits once when all share them, else with each; past ten drawings
    // only their count.
    const struct {
        QList<QStringList> drawings;
        const char* description;
    } cases[] = {
        {{{"-2.5", "-5", "5", "-10", "10"}},
         "Graf 1, y rovná se minus 2 celá 5 krát x na druhou, černá, otevřená dolů, strmější než y rovná se x na "
         "druhou, z obrázku vychází dolním okrajem u x = plus minus 2. Meze x od minus 5 do 5, y od minus 10 do 10. "
         "Vrchol v počátku."},
        {{{"1.5", "-5", "5", "-10", "10"}, {"1", "-5", "5", "-10", "10"}, {" -0.5", "-5", "5", "-10", "10"}},
         "3 grafy, nejstrmější je a = 1 celá 5, nejplošší a = minus 0 celá 5, 1 graf otevřený dolů. Graf 1, y rovná "
         "se 1 celá 5 krát x na druhou, černá, otevřená nahoru, strmější než y rovná se x na druhou, z obrázku "
         "vychází horním okrajem u x = plus minus 2 celá 582. Graf 2, y rovná se 1 krát x na druhou, červená, "
         "otevřená nahoru, stejně strmá jako y rovná se x na druhou, z obrázku vychází horním okrajem u x = plus "
         "minus 3 celá 162. Graf 3, y rovná se minus 0 celá 5 krát x na druhou, zelená, otevřená dolů, plošší než y "
         "rovná se x na druhou, z obrázku vychází dolním okrajem u x = plus minus 4 celá 472. Meze x od minus 5 do "
         "5, y od minus 10 do 10. Vrcholy v počátku."},
        {{{"1", "-5", "5", "-25", "25"}, {"2e-1", "-1", "1", "-10", "10"}},
         "2 grafy, nejstrmější je a = 1, nejplošší a = 0 celá 2, všechny otevřené nahoru. Graf 1, y rovná se 1 krát "
         "x na druhou, černá, otevřená nahoru, stejně strmá jako y rovná se x na druhou, z obrázku vychází horními "
         "rohy, x od minus 5 do 5, y od minus 25 do 25. Graf 2, y rovná se 0 celá 2 krát x na druhou, červená, "
         "otevřená nahoru, plošší než y rovná se x na druhou, z obrázku vychází bočními okraji u y = 0 celá 2, x od "
         "minus 1 do 1, y od minus 10 do 10. Vrcholy v počátku."},
        // Numbers far from 1 as powers of ten, every number to four significant digits at most.
        {{{"-1e-20", "-5", "5", "-10", "10"}, {"1", "-1e9", "1e9", "-1e9", "1e9"}},
         "2 grafy, nejstrmější je a = 1, nejplošší a = minus 1 krát 10 na minus 20, 1 graf otevřený dolů. Graf 1, y "
         "rovná se minus 1 krát 10 na minus 20 krát x na druhou, černá, otevřená dolů, plošší než y rovná se x na "
         "druhou, z obrázku vychází bočními okraji u y = minus 2 celá 5 krát 10 na minus 19, x od minus 5 do 5, y "
         "od minus 10 do 10. Graf 2, y rovná se 1 krát x na druhou, červená, otevřená nahoru, stejně strmá jako y "
         "rovná se x na druhou, z obrázku vychází horním okrajem u x = plus minus 31620, x od minus 1 krát 10 na 9 "
         "do 1 krát 10 na 9, y od minus 1 krát 10 na 9 do 1 krát 10 na 9. Vrcholy v počátku."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        for (const QStringList& texts : c.drawings) {
            setTexts(texts);
            const BoxSeen box = draw();
            ASSERT_FALSE(box.shown) << box.text.toStdString();
        }
        EXPECT_EQ(description().toStdString(), c.description);
        EXPECT_FALSE(picture->state().invisible);
        EXPECT_EQ(picture->rect().size(), ui.picture->size());
        press(ui.eraseButton);
        EXPECT_EQ(description(), "");
        EXPECT_TRUE(picture->state().invisible);
    }
    for (int i = 0; i < 12; ++i) {
        setTexts({"1", "-5", "5", "-10", "10"});
        ASSERT_FALSE(draw().shown);
    }
    const QString twelve = description();
    EXPECT_TRUE(twelve.startsWith(QString::fromUtf8("12 grafů, všechny jsou stejně strmé, všechny otevřené nahoru. "
                                                    "Graf 1, y rovná se 1 krát x na druhou, černá, ")));
    EXPECT_EQ(twelve.count(QStringLiteral("horním okrajem u x = plus minus 3 celá 162")), 10);
    EXPECT_TRUE(twelve.endsWith(QString::fromUtf8(
        "Graf 10, y rovná se 1 krát x na druhou, černá, otevřená nahoru, stejně strmá jako y rovná se x na druhou, "
        "z obrázku vychází horním okrajem u x = plus minus 3 celá 162. A další 2 grafy. Meze x od minus 5 do 5, y "
        "od minus 10 do 10. Vrcholy v počátku.")))
        << twelve.toStdString();

    // Limits far beyond the curve (a fault cuts its drawing short) are still said in a few words.
    press(ui.eraseButton);
    setTexts({"0.000001", "-1e300", "1e300", "-9e18", "9e18"});
    draw();
    EXPECT_TRUE(description().startsWith(QString::fromUtf8("Graf 1, y rovná se 1 krát 10 na minus 6 krát x na druhou, ")))
        << description().toStdString();
    EXPECT_TRUE(description().contains(QString::fromUtf8(
        "Meze x od minus 1 krát 10 na 300 do 1 krát 10 na 300, y od minus 9 krát 10 na 18 do 9 krát 10 na 18.")))
        << description().toStdString();

    // Fields that read as infinity (an exponent past any text's length) still give true words.
    const struct {
        QStringList texts;
        const char* shape;
    } infinite[] = {
        {{"1e4920932", "-5", "5", "-10", "10"}, "z obrázku vychází horním okrajem u x = plus minus 0, kreslení přerušila chyba"},
        {{"1", "-5", "5", "-1e4920932", "1e4920932"}, "z obrázku vychází bočními okraji u y = 25, kreslení přerušila chyba"},
        {{"1", "-1e4920932", "1e4920932", "-10", "10"}, "z obrázku vychází horním okrajem u x = plus minus 3 celá 162"},
    };
    for (const auto& c : infinite) {
        press(ui.eraseButton);
        setTexts(c.texts);
        draw();
        EXPECT_TRUE(description().contains(QString::fromUtf8(c.shape))) << description().toStdString();
    }
}

// Kreslení, Nové zadání and Mazání tell screen readers what they did through a notification
// that appears anew each time, never taking the focus or a Tab stop; a command that moves the
// focus says where it went.
TEST_F(MainWindowTest, CommandsAnnounceWhatTheyDid) {
    QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(ui.announcer);
    ASSERT_NE(notification, nullptr);
    EXPECT_EQ(notification->role(), QAccessible::Notification);
    // In a status bar, where screen readers say a notification without naming its role first.
    ASSERT_NE(notification->parent(), nullptr);
    EXPECT_EQ(notification->parent()->role(), QAccessible::StatusBar);
    EXPECT_EQ(ui.announcer->focusPolicy(), Qt::NoFocus);
    const struct {
        std::function<void()> command;
        const char* said;
        QWidget* focus = nullptr;  // where the command puts the keyboard, if anywhere
    } cases[] = {
        {[&] { ASSERT_FALSE(draw().shown); },
         "Nakreslen graf 1, y rovná se minus 2 celá 5 krát x na druhou, černá, otevřená dolů, strmější než y rovná "
         "se x na druhou, z obrázku vychází dolním okrajem u x = plus minus 2"},
        {[&] { press(ui.newEntryButton); }, "Nové zadání, kurzor v prázdném poli a, meze zůstávají", ui.aField},
        {[&] {
             ui.aField->setText(QStringLiteral("1e4932"));
             EXPECT_EQ(draw().text, "Floating point overflow.");
         },
         "Nedokreslen graf 2, y rovná se 1 krát 10 na 4932 krát x na druhou, zelená, otevřená nahoru, strmější než "
         "y rovná se x na druhou, z obrázku vychází horním okrajem u x = plus minus 3 celá 162 krát 10 na minus "
         "2466, kreslení přerušila chyba"},
        {[&] { press(ui.eraseButton); }, "Obrázek smazán, pole vymazána, kurzor v poli a", ui.aField},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        ui.announcer->hide();
        c.command();
        EXPECT_EQ(notification->text(QAccessible::Name).toStdString(), c.said);
        EXPECT_TRUE(ui.announcer->isVisible()) << "appears anew, which is what screen readers announce";
        EXPECT_NE(QApplication::focusWidget(), ui.announcer);
        if (c.focus) {
            EXPECT_EQ(form.focusWidget(), c.focus);
        }
    }
}

// As on Windows, Alt pressed and released alone puts the keyboard on the menu bar; Escape leaves it.
TEST_F(MainWindowTest, AltAloneReachesTheMenuBar) {
    QMenuBar* bar = form.menuBar();
    ui.aField->setFocus();
    QTest::keyClick(ui.aField, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(bar->activeAction(), ui.aboutAction);
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_EQ(bar->activeAction(), nullptr);
    EXPECT_TRUE(ui.aField->hasFocus());
}

// Procházet graf: Ctrl+G puts the focus on the picture, where keys move a point along a curve
// and each step is announced; the marker is drawn over the picture, never into it; Escape gives
// the keyboard back as it was.
TEST_F(MainWindowTest, ExploresTheCurveByKeys) {
    const auto said = [&] { return ui.announcer->lastMessage().toStdString(); };
    QTest::keyClick(ui.aField, Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(ui.picture->hasFocus()) << "nothing drawn, nothing to explore";
    EXPECT_EQ(said(), "Zatím není nakreslen žádný graf");
    ASSERT_FALSE(draw().shown);
    press(ui.newEntryButton);
    ui.aField->setText(QStringLiteral("1"));
    ASSERT_FALSE(draw().shown);
    const QImage pixels = ui.picture->raster().image().copy();
    ui.aField->setFocus();
    ui.aField->setSelection(0, 1);
    QApplication::setActiveWindow(&form);
    QTest::keyClick(ui.aField, Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(ui.picture->hasFocus());
    // As the focus arrives the picture says only the curve explored and the keys, not every curve.
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(ui.picture);
    EXPECT_EQ(picture->text(QAccessible::Description).toStdString(),
              "a = 1, zelená, otevřená nahoru, stejně strmá jako y rovná se x na druhou. Šipky procházejí, H "
              "přehraje, Escape končí.");
    EXPECT_TRUE(ui.picture->hasMarker());
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* said;
    } steps[] = {
        {Qt::Key_Right, {}, "x = 1, y = 1, a = 1"},
        {Qt::Key_Right, {}, "x = 2, y = 4, a = 1"},
        {Qt::Key_Left, {}, "x = 1, y = 1, a = 1"},
        {Qt::Key_End, {}, "x = 3 celá 162, y = 10, a = 1"},
        {Qt::Key_Left, {}, "x = 3, y = 9, a = 1"},
        {Qt::Key_Left, Qt::ControlModifier, "x = 2 celá 985, y = 8 celá 91, a = 1"},  // one column of 10/664
        // Another curve is named with its shape.
        {Qt::Key_PageUp, {}, "a = minus 2 celá 5, černá, otevřená dolů, strmější než y rovná se x na druhou. "
                             "x = 2 celá 985, y = minus 22 celá 27, mimo obrázek"},
        {Qt::Key_Home, {}, "x = minus 2, y = minus 10, a = minus 2 celá 5"},
        {Qt::Key_PageDown, {}, "a = 1, zelená, otevřená nahoru, stejně strmá jako y rovná se x na druhou. "
                               "x = minus 2, y = 4"},
        {Qt::Key_PageDown, {}, "a = minus 2 celá 5, černá, otevřená dolů, strmější než y rovná se x na druhou. "
                               "x = minus 2, y = minus 10"},
        {Qt::Key_V, {}, "x = 0, y = 0, vrchol, a = minus 2 celá 5"},
        {Qt::Key_End, {}, "x = 2, y = minus 10, a = minus 2 celá 5"},
        {Qt::Key_Right, {}, "x = 3, y = minus 22 celá 5, mimo obrázek, a = minus 2 celá 5"},
        {Qt::Key_Right, {}, "x = 4, y = minus 40, mimo obrázek, a = minus 2 celá 5"},
        {Qt::Key_Right, {}, "x = 5, y = minus 62 celá 5, mimo obrázek, a = minus 2 celá 5, konec grafu"},
    };
    for (const auto& step : steps) {
        QTest::keyClick(ui.picture, step.key, step.modifiers);
        EXPECT_EQ(said(), step.said);
    }
    // Past the ends of the x range it stays at the edge and says so every time.
    for (int i = 0; i < 12; ++i) QTest::keyClick(ui.picture, Qt::Key_Left);
    EXPECT_EQ(said(), "x = minus 5, y = minus 62 celá 5, mimo obrázek, a = minus 2 celá 5, konec grafu");
    // S says the whole picture, comparing its curves first.
    QTest::keyClick(ui.picture, Qt::Key_S);
    EXPECT_TRUE(said().starts_with("2 grafy, nejstrmější je a = minus 2 celá 5, nejplošší a = 1, 1 graf otevřený "
                                   "dolů. Graf 1, ")) << said();
    EXPECT_EQ(ui.picture->raster().image(), pixels) << "the marker is never in the picture's pixels";
    QTest::keyClick(ui.picture, Qt::Key_Escape);
    EXPECT_TRUE(ui.aField->hasFocus());
    EXPECT_EQ(ui.aField->selectedText(), QStringLiteral("1"));
    EXPECT_FALSE(ui.picture->hasMarker());
    EXPECT_FALSE(ui.picture->isEnabled()) << "disabled again, as designed";
    EXPECT_EQ(picture->text(QAccessible::Description), ui.picture->accessibleDescription()) << "every curve again";
}

// A command that ends the trace finds the keyboard back where it was before the trace: the
// picture, disabled with the focus on it, handed the focus to field a, whose value a screen
// reader then read out before the command said anything.
TEST_F(MainWindowTest, EndingTheTraceByACommandGivesTheKeyboardBack) {
    ASSERT_FALSE(draw().shown);
    ui.drawButton->setFocus();
    QApplication::setActiveWindow(&form);
    QTest::keyClick(ui.drawButton, Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(ui.picture->hasFocus());
    QWidget* focusBehindTheTable = nullptr;
    QTimer::singleShot(0, [&] {
        ASSERT_NE(ui.valuesTable, nullptr);
        focusBehindTheTable = form.focusWidget();
        QTest::keyClick(ui.valuesTable->table(), Qt::Key_Escape);
    });
    QTest::keyClick(ui.picture, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(focusBehindTheTable, ui.drawButton);
    EXPECT_EQ(form.focusWidget(), ui.drawButton) << "and there again as the table closes";
    EXPECT_FALSE(ui.picture->isEnabled()) << "the trace ended";
}

// Tabulka hodnot: x at whole numbers (every k-th past 21 rows, tenths where fewer than three),
// y of every curve, "mimo obrázek" past the picture, exact values in the copy.
TEST(ValuesTable, RowsAtWholeX) {
    const auto xs = [](long double limit) {
        std::vector<double> out;
        for (const long double x : tableXs(PlotInput{1, -limit, limit, -10, 10})) out.push_back(static_cast<double>(x));
        return out;
    };
    EXPECT_EQ(xs(5), std::vector<double>({-5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(xs(1), std::vector<double>({-1, 0, 1}));
    EXPECT_EQ(xs(100).size(), kMostTableRows);
    EXPECT_EQ(xs(100).front(), -100);
    EXPECT_EQ(xs(100)[10], 0) << "through the vertex";
    ASSERT_EQ(xs(0.5L).size(), 11u) << "a tenth of the range";
    EXPECT_NEAR(xs(0.5L)[1], -0.4, 1e-12);
    EXPECT_LE(xs(1e300L).size(), kMostTableRows);
    EXPECT_LE(xs(std::numeric_limits<long double>::infinity()).size(), 1u);
    EXPECT_FALSE(tableValue(PlotInput{1e4000L, -5, 5, -10, 10}, 1e1000L).y) << "overflow is no value";
}

TEST_F(MainWindowTest, TableOfValues) {
    QTest::keyClick(ui.aField, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(ui.announcer->lastMessage(), QString::fromUtf8(texts::kNothingDrawn));
    setTexts({"-0.5", "-5", "5", "-10", "10"});
    ASSERT_FALSE(draw().shown);
    setTexts({"3", "-5", "5", "-10", "10"});
    ASSERT_FALSE(draw().shown);
    const ValuesTableText table = valuesTableOf(form.session().scene());
    EXPECT_EQ(table.columns, QStringList({QStringLiteral("y pro a = -0.5"), QStringLiteral("y pro a = 3")}));
    ASSERT_EQ(table.rows.size(), 11u);
    EXPECT_EQ(table.rows[0].x, "-5");
    EXPECT_EQ(table.rows[0].cells, QStringList({QString::fromUtf8("mimo obrázek"), QString::fromUtf8("mimo obrázek")}));
    EXPECT_EQ(table.rows[6].cells, QStringList({QStringLiteral("-0.5"), QStringLiteral("3")}));
    EXPECT_EQ(table.rows[5].cells, QStringList({QStringLiteral("0"), QStringLiteral("0")})) << "no -0";
    EXPECT_EQ(table.rows[0].exact, QStringList({QStringLiteral("-12.5"), QStringLiteral("75")})) << "the copy keeps values";
    EXPECT_TRUE(tabSeparated(table).startsWith(QStringLiteral("x\ty pro a = -0.5\ty pro a = 3\n-5\t-12.5\t75\n")));

    // The window: a table with headers read by screen readers, Ctrl+C copies, Escape closes.
    ui.xMaxField->setFocus();
    QApplication::setActiveWindow(&form);
    QTimer::singleShot(0, [&] {
        ValuesTable* window = ui.valuesTable;
        ASSERT_NE(window, nullptr);
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(window->table());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->role(), QAccessible::Table);
        QAccessibleTableInterface* cells = grid->tableInterface();
        ASSERT_NE(cells, nullptr);
        EXPECT_EQ(cells->rowCount(), 11);
        EXPECT_EQ(cells->columnDescription(1), QStringLiteral("y pro a = 3"));
        EXPECT_EQ(cells->rowDescription(5), QStringLiteral("x = 0"));
        // The header cells say their x and a in words a speech synthesiser takes whole.
        QStringList columnHeaders, rowHeaders;
        for (int i = 0; i < grid->childCount(); ++i) {
            QAccessibleInterface* child = grid->child(i);
            if (child->role() == QAccessible::ColumnHeader) columnHeaders << child->text(QAccessible::Name);
            if (child->role() == QAccessible::RowHeader) rowHeaders << child->text(QAccessible::Name);
        }
        EXPECT_EQ(columnHeaders, QStringList({QString::fromUtf8("y pro a = minus 0 celá 5"), QStringLiteral("y pro a = 3")}));
        ASSERT_EQ(rowHeaders.size(), 11);
        EXPECT_EQ(rowHeaders[1], QStringLiteral("x = minus 4"));
        EXPECT_EQ(cells->cellAt(6, 0)->text(QAccessible::Name), QString::fromUtf8("x = 1, y = minus 0 celá 5, a = minus 0 celá 5"));
        EXPECT_EQ(cells->cellAt(0, 1)->text(QAccessible::Name), QString::fromUtf8("x = minus 5, y = 75, mimo obrázek, a = 3"));
        QTest::keyClick(window->table(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), tabSeparated(table));
        QTest::keyClick(window->table(), Qt::Key_Escape);
    });
    QTest::keyClick(ui.xMaxField, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(ui.valuesTable, nullptr) << "closed";
    EXPECT_EQ(form.focusWidget(), ui.xMaxField) << "the keyboard back where it was";
    QApplication::setActiveWindow(&form);

    // T while exploring reads the explored curve's column.
    QTest::keyClick(ui.aField, Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(ui.picture->hasFocus());
    QTest::keyClick(ui.picture, Qt::Key_T);
    const std::string said = ui.announcer->lastMessage().toStdString();
    EXPECT_TRUE(said.starts_with("Tabulka hodnot pro a = 3. x = minus 5, y = 75, mimo obrázek. x = minus 4, ")) << said;
    EXPECT_TRUE(said.ends_with("x = 0, y = 0. x = 1, y = 3. x = 2, y = 12, mimo obrázek. x = 3, y = 27, mimo obrázek. "
                               "x = 4, y = 48, mimo obrázek. x = 5, y = 75, mimo obrázek.")) << said;
}

// H on the picture plays the explored curve as sound, Shift+H slower, without making the window
// wait. check-sound.sh runs this with a sound service (a null sink): it plays until Escape ends
// the trace. Without one the program says so, once, and the trace goes on.
TEST_F(MainWindowTest, ListensToTheCurve) {
    setTexts({"0.2", "-5", "5", "-10", "10"});
    ASSERT_FALSE(draw().shown);
    QApplication::setActiveWindow(&form);
    QTest::keyClick(ui.aField, Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(ui.picture->hasFocus());
    const auto said = [&] { return ui.announcer->lastMessage(); };
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(ui.picture)->text(QAccessible::Description).contains(QString::fromUtf8("H přehraje")));
    if (qEnvironmentVariableIsSet("LOMIVKA_PULSE_TEST")) {
        QTest::keyClick(ui.picture, Qt::Key_H);
        EXPECT_TRUE(form.sound().playing());
        QTest::keyClick(ui.picture, Qt::Key_H, Qt::ShiftModifier);
        EXPECT_TRUE(form.sound().playing()) << "the slower sound takes over";
        QTest::qWait(300);
        EXPECT_TRUE(form.sound().playing());
        QTest::keyClick(ui.picture, Qt::Key_Escape);
        EXPECT_FALSE(form.sound().playing()) << "the sound ends with the trace";
        EXPECT_NE(said(), QString::fromUtf8(texts::kNoSoundDevice));
        return;
    }
    QTest::keyClick(ui.picture, Qt::Key_H);
    QTRY_COMPARE_WITH_TIMEOUT(said(), QString::fromUtf8(texts::kNoSoundDevice), 10000);
    EXPECT_TRUE(ui.picture->hasFocus()) << "the trace goes on";
    QTest::keyClick(ui.picture, Qt::Key_Right);
    const QString step = said();
    EXPECT_TRUE(step.startsWith(QString::fromUtf8("x = 1, y = 0 celá 2"))) << step.toStdString();
    QTest::keyClick(ui.picture, Qt::Key_H, Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!form.sound().playing(), 10000);
    QTest::qWait(100);  // the player's report arrives through the event loop
    EXPECT_EQ(said(), step) << "said once";
}

// Every text about the drawing names all its curves, from one scene: the title, the legend and
// the description; a field of a megabyte puts only a short value into any of them.
TEST_F(MainWindowTest, EveryTextAboutTheDrawingNamesAllItsCurves) {
    for (const char* a : {"1", "-0.5", "3", " 0.2"}) {
        setTexts({QString::fromUtf8(a), "-5", "5", "-10", "10"});
        ASSERT_FALSE(draw().shown);
    }
    const Scene& scene = form.session().scene();
    EXPECT_EQ(texts::pictureTitle(scene), QString::fromUtf8("y = 1·x², y = -0.5·x², y = 3·x², y = 0.2·x²"));
    QStringList legend;
    for (const LegendEntry& entry : texts::legendOf(scene)) legend << entry.text;
    EXPECT_EQ(legend, QStringList({QString::fromUtf8("y = 1·x²"), QString::fromUtf8("y = -0.5·x²"), QString::fromUtf8("y = 3·x²"),
                                   QString::fromUtf8("y = 0.2·x²"), QString::fromUtf8("x od -5 do 5, y od -10 do 10")}));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ui.picture)->text(QAccessible::Description),
              texts::spokenDescription(scene));
    // Pages keep the symbols; the shape is said in the same words.
    EXPECT_EQ(texts::pictureDescription(scene).toStdString(),
              "4 grafy: y = 1·x² černá (otevřená nahoru, stejně strmá jako y = x², z obrázku vychází horním okrajem u "
              "x = ±3,16); y = -0.5·x² červená (otevřená dolů, plošší než y = x², z obrázku vychází dolním okrajem u "
              "x = ±4,47); y = 3·x² zelená (otevřená nahoru, strmější než y = x², z obrázku vychází horním okrajem u "
              "x = ±1,83); y = 0.2·x² modrá (otevřená nahoru, plošší než y = x², z obrázku vychází bočními okraji u "
              "y = 5); x od -5 do 5, y od -10 do 10; vrcholy v počátku");

    // Every drawing up to fifty has its own entry in the legend; a megabyte of a stays a short value.
    const QString huge = QString(1 << 20, u'0') + QStringLiteral("1");
    for (int i = 0; i < 8; ++i) {
        setTexts({huge, "-5", "5", "-10", "10"});
        ASSERT_FALSE(draw().shown);
    }
    const std::vector<LegendEntry> entries = texts::legendOf(scene);
    ASSERT_EQ(entries.size(), 13u);
    EXPECT_EQ(entries[10].text, QString::fromUtf8("y = 00000000000000000000000…·x²"));
    for (const QString& text : {texts::pictureTitle(scene), entries[9].text, entries[10].text})
        EXPECT_LT(text.size(), 1000) << text.left(80).toStdString();
    EXPECT_LT(texts::pictureDescription(scene).size(), 4000);
    EXPECT_LT(texts::spokenDescription(scene).size(), 4000);
}

// Past fifty drawings the page still names every value of a: the legend lists the rest in a
// line for each colour, the title counts them; in black and white no text names a colour and
// every line is named by its pattern, each pattern's name its own.
TEST_F(MainWindowTest, EveryValueOnThePageAndNoColourInBlackAndWhite) {
    for (int i = 1; i <= 53; ++i) {
        setTexts({QString::number(i % 2 ? -i : i), "-5", "5", "-10", "10"});
        ASSERT_FALSE(draw().shown);
    }
    const Scene& scene = form.session().scene();
    const std::vector<LegendEntry> legend = texts::legendOf(scene);
    ASSERT_EQ(legend.size(), 52u);
    EXPECT_EQ(legend[49].text, QString::fromUtf8("y = 50·x²"));
    EXPECT_EQ(legend[50].text, QString::fromUtf8("Další 3 grafy (černá, přerušované čáry): y = a·x² pro a = -51, 52, -53"));
    EXPECT_TRUE(texts::pictureTitle(scene).endsWith(QString::fromUtf8("y = 50·x² a další 3 grafy")));
    const QString colour = texts::pictureDescription(scene, Ink::Colour);
    EXPECT_TRUE(colour.contains(QString::fromUtf8("y = 2·x² červená (")));
    EXPECT_TRUE(colour.contains(QString::fromUtf8("y = 10·x² černá čárkovaná ("))) << "the second black is dashed";

    const QString blackAndWhite = texts::pictureDescription(scene, Ink::BlackAndWhite);
    QStringList bw{blackAndWhite};
    for (const LegendEntry& entry : texts::legendOf(scene, Ink::BlackAndWhite)) bw << entry.text;
    for (const Colour c : kPenColours)
        EXPECT_FALSE(bw.join(' ').contains(texts::colourName(c))) << texts::colourName(c).toStdString();
    EXPECT_TRUE(blackAndWhite.startsWith(QString::fromUtf8("53 grafů: y = -1·x² plná (otevřená dolů"))) << blackAndWhite.left(80).toStdString();
    EXPECT_TRUE(blackAndWhite.contains(QString::fromUtf8("y = 2·x² čárkovaná (")));
    EXPECT_TRUE(blackAndWhite.contains(QString::fromUtf8("y = -3·x² tečkovaná (")));
    EXPECT_TRUE(blackAndWhite.contains(QString::fromUtf8("y = 4·x² čerchovaná (")));

    QSet<QString> names;
    for (std::size_t p = 0; p < linePatterns().size(); ++p) names.insert(texts::lineName(p));
    EXPECT_EQ(names.size(), linePatterns().size()) << "each pattern's name its own";
    EXPECT_EQ(texts::lookName(LineLook{readableOnWhite(clYellow), 0}, Ink::Colour), QString::fromUtf8("žlutá"))
        << "darker on paper, the same name";
}

// The caption under a printed picture is the teacher's choice; by default it gives no answers
// away (the equations alone); a saved file keeps the whole description in its metadata.
TEST_F(MainWindowTest, ThePrintedCaptionGivesNoAnswersAwayUnlessAsked) {
    for (const char* a : {"1", "-0.5"}) {
        setTexts({QString::fromUtf8(a), "-5", "5", "-10", "10"});
        ASSERT_FALSE(draw().shown);
    }
    const Scene& scene = form.session().scene();
    EXPECT_EQ(texts::kDefaultCaption, texts::Caption::Equations);
    EXPECT_EQ(texts::pageCaption(scene, texts::Caption::Equations, Ink::Colour), QString::fromUtf8("y = 1·x², y = -0.5·x²"));
    EXPECT_EQ(texts::pageCaption(scene, texts::Caption::Description, Ink::BlackAndWhite),
              texts::pictureDescription(scene, Ink::BlackAndWhite));
    EXPECT_EQ(texts::pageCaption(scene, texts::Caption::None, Ink::Colour), QString());
#ifndef Q_OS_WIN  // there the print dialog is the system's own
    QStringList tabs;
    QString checked;
    OnNextModal print([&](QWidget* w) {
        for (const QWidget* tab : w->findChildren<QWidget*>(QStringLiteral("captionChoice"))) {
            tabs << tab->windowTitle();
            for (const QRadioButton* choice : tab->findChildren<QRadioButton*>())
                if (choice->isChecked()) checked = choice->text();
        }
        static_cast<QDialog*>(w)->reject();
    });
    QApplication::setActiveWindow(&form);
    QTest::keyClick(ui.aField, Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(print.seen, 10000);
    EXPECT_EQ(tabs, QStringList{QString::fromUtf8(texts::kCaptionTab)});
    EXPECT_EQ(checked, QString::fromUtf8(texts::kCaptionChoices[1]));
#endif
    // Where the print dialog is the system's, the same choice comes just before it, the
    // keyboard on the choice that holds: Down and Return take the next one.
    texts::Caption caption = texts::kDefaultCaption;
    QString focused;
    OnNextModal ask([&](QWidget* w) {
        // Under Wine a dialog need not become the active window by itself; arrows move between
        // the choices of the active one only.
        QApplication::setActiveWindow(w);
        if (const auto* button = qobject_cast<const QRadioButton*>(w->focusWidget())) focused = button->text();
        QTest::keyClick(w->focusWidget(), Qt::Key_Down);
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        if (w->isVisible()) static_cast<QDialog*>(w)->reject();
    });
    EXPECT_TRUE(askCaption(&form, caption));
    EXPECT_EQ(focused, QString::fromUtf8(texts::kCaptionChoices[1]));
    EXPECT_EQ(caption, texts::Caption::None);
}

// Promítání: F11 shows the picture with its legend full screen on the main window's screen, as
// the page drawn directly; F11 or Escape closes it with the focus and selection back where they
// were; while open it follows Kreslení and Mazání, and tells screen readers what it shows.
TEST_F(MainWindowTest, ProjectionFollowsTheDrawingAndGivesTheKeyboardBack) {
    QTest::keyClick(ui.aField, Qt::Key_F11);
    EXPECT_TRUE(!ui.projection || !ui.projection->isVisible()) << "nothing drawn, nothing to show";
    ASSERT_FALSE(draw().shown);
    const auto lines = [&] {
        const std::vector<DisplayItem>& items = ui.projection->figure().layers.front().items;
        return std::count_if(items.begin(), items.end(), [](const DisplayItem& i) { return std::holds_alternative<LineItem>(i); });
    };
    for (const Qt::Key closing : {Qt::Key_Escape, Qt::Key_F11}) {
        ui.yMinField->setFocus();
        ui.yMinField->setSelection(1, 2);
        QTest::keyClick(ui.yMinField, Qt::Key_F11);
        ASSERT_NE(ui.projection, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ui.projection));
        EXPECT_TRUE(ui.projection->isFullScreen());
        EXPECT_EQ(ui.projection->geometry(), form.screen()->geometry());
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(ui.projection);
        EXPECT_EQ(view->role(), QAccessible::Graphic);
        EXPECT_EQ(view->text(QAccessible::Name), QString::fromUtf8("Promítání"));
        EXPECT_EQ(view->text(QAccessible::Description), ui.picture->accessibleDescription());
        QImage direct(ui.projection->size(), QImage::Format_RGB32);
        QPainter painter(&direct);
        paintFigure(painter, projectionFigure(form.session().scene(), texts::legendOf(form.session().scene()),
                                          QSizeF(ui.projection->size())));
        painter.end();
        EXPECT_EQ(ui.projection->grab().toImage().convertToFormat(QImage::Format_RGB32), direct);
        QTest::keyClick(ui.projection, closing);
        EXPECT_FALSE(ui.projection->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == ui.yMinField; }, 2000))
            << "the focus back in the field it left";
        EXPECT_EQ(ui.yMinField->selectedText(), "10");
    }
    QTest::keyClick(ui.yMinField, Qt::Key_F11);
    ASSERT_TRUE(ui.projection->isVisible());
    EXPECT_EQ(lines(), 1);
    ui.aField->setText("1");
    ui.drawButton->click();
    EXPECT_EQ(lines(), 2) << "the new curve shows at once";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ui.projection)->text(QAccessible::Description),
              ui.picture->accessibleDescription());
    ui.eraseButton->click();
    EXPECT_EQ(lines(), 0) << "Mazání blanks it";
    QTest::keyClick(ui.projection, Qt::Key_Escape);
    EXPECT_FALSE(ui.projection->isVisible());
}

// Like the system's edit control the memo stops at 32,767 characters, so that no paste can
// make it lay out a line for minutes.
TEST_F(MainWindowTest, TheMemoStopsAtItsLimit) {
    Memo* memo = about.helpText();
    const QString before = memo->toPlainText();
    memo->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(QString(1'000'000, 'x'));
    memo->paste();
    EXPECT_EQ(memo->toPlainText().size(), Memo::kMaxLength);
    EXPECT_TRUE(memo->toPlainText().startsWith(before));
    QTest::keyClick(memo, Qt::Key_Y);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText().size(), Memo::kMaxLength);
    // With a selection there is room again for what replaces it.
    QTextCursor c = memo->textCursor();
    c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 3);
    memo->setTextCursor(c);
    QGuiApplication::clipboard()->setText("abcde");
    memo->paste();
    EXPECT_EQ(memo->toPlainText().size(), Memo::kMaxLength);
    EXPECT_TRUE(memo->toPlainText().endsWith("abc"));
}

// Run under QT_SCALE_FACTOR (see the test list): the surface has the device pixels of the
// scaled picture, its labels are sized for them, and Mazání whitens all of it.
TEST_F(MainWindowTest, ScaledScreenDrawsSharperNotSmaller) {
    const qreal ratio = ui.picture->devicePixelRatioF();
    if (ratio == 1.0) GTEST_SKIP() << "needs QT_SCALE_FACTOR";
    ASSERT_FALSE(draw().shown);
    const RasterCanvas& surface = ui.picture->raster();
    ASSERT_EQ(surface.width(), qRound(665 * ratio));
    ASSERT_EQ(surface.height(), qRound(441 * ratio));
    const int w = surface.width(), h = surface.height(), cx = w / 2, cy = h / 2;
    const auto px = [ratio](int designed) { return std::max(1, static_cast<int>(std::lround(designed * ratio))); };
    for (int x = 0; x < w - 1; ++x) ASSERT_EQ(surface.pixel(x, cy), clBlack) << x;
    // Pens and ticks keep their designed look: the axis as thick as one logical pixel, the
    // ticks as long as three.
    int axisRows = 0;
    for (int y = cy - 8; y <= cy + 8; ++y) axisRows += surface.pixel(10, y) == clBlack;
    EXPECT_EQ(axisRows, px(1));
    for (int k = -5; k <= 5; ++k) EXPECT_EQ(surface.pixel(cx + k * (w - 1) / 10, cy - px(3)), clBlack) << k;
    // The "5" label inside the picture, in its designed place from the right edge.
    int ink = 0;
    for (int y = cy + px(5); y < cy + px(5) + px(13); ++y)
        for (int x = w - px(14); x < w; ++x) ink += surface.pixel(x, y) != clWhite;
    EXPECT_GT(ink, px(6));
    // The "10" label at (cx + 10, 2): its glyphs as tall as the scale makes them.
    int top = h, bottom = -1;
    for (int y = 0; y < cy - 5; ++y)
        for (int x = cx + 10; x < cx + 10 + 30 * ratio; ++x)
            if (surface.pixel(x, y) != clWhite) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GE(bottom - top + 1, qFloor(8 * ratio)) << "glyph rows " << top << ".." << bottom;

    // Copied in the screen's device pixels; saved as PDF, the same drawing at them.
    QTest::keyClick(ui.aField, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), surface.image());
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    const Figure vectors = pictureOnly(form.session().scene(), Ink::Colour);
    ASSERT_TRUE(writePdf(pdf, vectors, {}));
    QString error;
    const QImage page = renderedPdf(pdf.data(), QSize(w, h), &error);
    ASSERT_FALSE(page.isNull()) << error.toStdString();
    std::vector<QRect> crossed;
    std::vector<QRect> cells = textCellsOf(vectors.layers.front(), &crossed);
    leaveOutMovedLabels(form.session().scene(), cells, crossed);
    EXPECT_EQ(compareInk(surface.image(), page, Rendering::Crisp, cells, crossed), "");

    press(ui.eraseButton);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(surface.pixel(x, y), clWhite) << x << "," << y;
}

// The window's client area starts on a whole device pixel, as under a Windows menu bar, so
// the picture shows each pixel of its surface once: none lost at its edges or to resampling.
TEST_F(MainWindowTest, ScaledScreenShowsEveryPixelOfThePicture) {
    const qreal ratio = ui.picture->devicePixelRatioF();
    if (ratio == 1.0) GTEST_SKIP() << "needs QT_SCALE_FACTOR";
    const QPointF place = QPointF(ui.picture->mapTo(&form, QPoint(0, 0))) * ratio;
    EXPECT_DOUBLE_EQ(place.x(), std::round(place.x()));
    EXPECT_DOUBLE_EQ(place.y(), std::round(place.y())) << "the picture starts between device pixels";
    ASSERT_FALSE(draw().shown);
    const QImage surface = ui.picture->raster().image();
    const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.copy(QRect(place.toPoint(), surface.size())), surface);
}

// Copy, save and print work while the picture shows a drawing, from its context menu and from
// their shortcuts anywhere in the window; Ctrl+C in a field still copies the field's text.
TEST_F(MainWindowTest, PictureCommandsWhileItShowsADrawing) {
    const QList<QAction*> commands{ui.copyAction, ui.saveAction, ui.printAction, ui.projectAction};
    const auto enabled = [&] {
        return std::all_of(commands.begin(), commands.end(), [](QAction* a) { return a->isEnabled(); });
    };
    const auto disabled = [&] {
        return std::none_of(commands.begin(), commands.end(), [](QAction* a) { return a->isEnabled(); });
    };
    for (const char* shortcut : {"Ctrl+Shift+C", "Ctrl+S", "Ctrl+P", "F11", "Ctrl+G", "Ctrl+T", "Ctrl+Shift+S", "Ctrl+O"})
        EXPECT_TRUE(ui.picture->toolTip().contains(QLatin1String(shortcut))) << shortcut;
    for (const char* command : {"Shrnutí", "Tabulka hodnot", "Animovat a", "Otevřít kresbu…"})
        EXPECT_TRUE(ui.picture->toolTip().contains(QString::fromUtf8(command))) << command;
    EXPECT_TRUE(disabled());
    EXPECT_TRUE(ui.openLessonAction->isEnabled() && ui.saveLessonAction->isEnabled()) << "a lesson opens into an empty picture";
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    QTest::keyClick(ui.aField, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(ui.aField, Qt::Key_S, Qt::ControlModifier);  // opens nothing
    EXPECT_EQ(clipboard->text(), QStringLiteral("before"));

    ASSERT_FALSE(draw().shown);
    EXPECT_TRUE(enabled());
    ui.aField->selectAll();
    QTest::keyClick(ui.aField, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("-2.5"));
    QTest::keyClick(ui.aField, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(clipboard->image().convertToFormat(QImage::Format_RGB32), ui.picture->raster().image());

    // The menu: a right click on the picture, the Menu key, Shift+F10.
    const auto menuOpens = [&](const std::function<void()>& open) {
        open();
        const bool shown = QTest::qWaitFor([&] { return ui.pictureMenu->isVisible(); }, 2000);
        ui.pictureMenu->close();
        return shown;
    };
    EXPECT_TRUE(menuOpens([&] {
        const QPoint at = ui.picture->rect().center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, ui.picture->mapToGlobal(at));
        QApplication::sendEvent(ui.picture, &click);
    }));
    EXPECT_TRUE(menuOpens([&] { QTest::keyClick(ui.xMinField, Qt::Key_Menu); }));
    EXPECT_TRUE(menuOpens([&] { QTest::keyClick(ui.drawButton, Qt::Key_F10, Qt::ShiftModifier); }));
    EXPECT_EQ(ui.announcer->lastMessage(), QStringLiteral("Nabídka obrázku")) << "opening the menu is announced";
    QStringList names;
    for (QAction* a : ui.pictureMenu->actions()) names << a->text().remove(u'&');
    EXPECT_EQ(names, QStringList({QStringLiteral("Kopírovat obrázek"), QStringLiteral("Uložit obrázek…"),
                                  QStringLiteral("Tisk…"), QStringLiteral("Promítání"), QStringLiteral("Procházet graf"),
                                  QStringLiteral("Shrnutí"), QStringLiteral("Tabulka hodnot"), QStringLiteral("Animovat a"), QString(), QStringLiteral("Uložit kresbu…"), QStringLiteral("Otevřít kresbu…")}));
    EXPECT_EQ(ui.projectAction->shortcut(), QKeySequence(Qt::Key_F11));

#ifndef Q_OS_WIN  // Windows' print dialog is the system's own, no widget a test can reach
    // Printing: the platform's dialog; cancelling it changes nothing.
    OnNextModal cancel([](QWidget* w) {
        EXPECT_NE(qobject_cast<QAbstractPrintDialog*>(w), nullptr);
        static_cast<QDialog*>(w)->reject();
    });
    QTest::keyClick(ui.aField, Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(cancel.seen, 10000);  // once the print service has answered
#endif

    press(ui.eraseButton);
    EXPECT_TRUE(disabled());
}

#ifndef Q_OS_WIN
// A print server that takes connections and never answers (the print service that the tests
// otherwise see is a socket that does not exist, which fails at once).
class SilentPrintServer {
public:
    SilentPrintServer() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        const bool listening = socket_ >= 0 && ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                               ::listen(socket_, 4) == 0 &&
                               ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        if (listening) {
            previous_ = qgetenv("CUPS_SERVER");
            qputenv("CUPS_SERVER", "127.0.0.1:" + QByteArray::number(ntohs(address.sin_port)));
        }
    }
    ~SilentPrintServer() {
        qputenv("CUPS_SERVER", previous_);
        if (socket_ >= 0) ::close(socket_);
    }
    bool listening() const { return !previous_.isNull(); }

private:
    int socket_;
    QByteArray previous_;
};

// Tisk… with a print server that never answers: the window goes on answering while the service
// is asked, then says that it is silent, and no print dialog waits on it.
TEST_F(MainWindowTest, PrintingDoesNotWaitForASilentPrintServer) {
    SilentPrintServer server;
    ASSERT_TRUE(server.listening());
    ASSERT_FALSE(draw().shown);
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    const BoxSeen box = answerBox([&] {
        sinceTick.start();
        tick.start(10);
        QTest::keyClick(ui.aField, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
                  Qt::BusyCursor);
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }, 20000));
        tick.stop();
    }, pressDefault, &form);
    EXPECT_TRUE(box.shown);
    EXPECT_EQ(box.text, QString::fromUtf8(texts::kPrintServiceSilent));
    EXPECT_LT(longestGap, 1000) << "the window stopped answering while the print service was asked";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
#endif

// Saving: the dialog offers graf.png in the pictures folder, then remembers the folder; the
// name's suffix or else the chosen file type decides the format; a file that cannot be
// written is reported with its name and the reason, and nothing is left behind.
TEST_F(MainWindowTest, SavesThePictureAsChosen) {
    ASSERT_FALSE(draw().shown);
    QTemporaryDir dir;
    const struct {
        const char* typed;
        PictureFormat fileType;
        const char* written;
        const char* startsWith;
    } cases[] = {
        {"graf.png", PictureFormat::ScreenPng, "graf.png", "\x89PNG"},
        {"kresba.SVG", PictureFormat::ScreenPng, "kresba.SVG", "<?xml"},
        {"list.pdf", PictureFormat::PrintPng, "list.pdf", "%PDF-"},
        {"bez-pripony", PictureFormat::Pdf, "bez-pripony.pdf", "%PDF-"},
        {"tisk.png", PictureFormat::PrintPng, "tisk.png", "\x89PNG"},
        {"cernobile", PictureFormat::SvgBlackAndWhite, "cernobile.svg", "<?xml"},
    };
    QString offeredName, offeredFolder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        OnNextModal save([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            if (offeredName.isEmpty()) {
                offeredName = QFileInfo(dialog->selectedFiles().value(0)).fileName();
                offeredFolder = dialog->directory().absolutePath();
            } else {
                EXPECT_EQ(dialog->directory().absolutePath(), QDir(dir.path()).absolutePath());
            }
            // The file type as a user picks it, from the keyboard.
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            QTest::keyClick(types, Qt::Key_Home);
            const auto position = std::find(kPictureFormats.begin(), kPictureFormats.end(), c.fileType) - kPictureFormats.begin();
            for (int i = 0; i < position; ++i) QTest::keyClick(types, Qt::Key_Down);
            EXPECT_EQ(dialog->selectedNameFilter(), texts::saveFilter(c.fileType));
            dialog->selectFile(dir.filePath(QString::fromUtf8(c.typed)));
            static_cast<QDialog*>(dialog)->accept();
        });
        QApplication::setActiveWindow(&form);  // back from the dialog
        QTest::keyClick(ui.aField, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(save.seen);
        QFile written(dir.filePath(QString::fromUtf8(c.written)));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << written.fileName().toStdString();
        EXPECT_TRUE(written.readAll().startsWith(c.startsWith));
    }
    EXPECT_EQ(offeredName, QStringLiteral("graf.png"));
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    EXPECT_EQ(offeredFolder, QDir(QDir(pictures).exists() ? pictures : QDir::homePath()).absolutePath());
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("graf.png"))).convertToFormat(QImage::Format_RGB32),
              ui.picture->raster().image());
    // The PNG for print is the picture with its legend at 300 dots per inch; the black-and-white
    // SVG draws in black only.
    const QImage print(dir.filePath(QStringLiteral("tisk.png")));
    EXPECT_EQ(print.width(), qRound(665 * 300 / 96.0));
    EXPECT_GT(print.height(), qRound(441 * 300 / 96.0));
    EXPECT_EQ(print.dotsPerMeterX(), qRound(300 / 0.0254));
    QFile blackAndWhite(dir.filePath(QStringLiteral("cernobile.svg")));
    ASSERT_TRUE(blackAndWhite.open(QIODevice::ReadOnly));
    const QByteArray svg = blackAndWhite.readAll();
    EXPECT_TRUE(svg.contains("stroke=\"#000000\"") && !svg.contains("stroke=\"#ff0000\""));
    // Its description, which a screen reader reads, names the line as printed, not a colour.
    const QString description = QString::fromUtf8(svg.mid(svg.indexOf("<desc>"), svg.indexOf("</desc>") - svg.indexOf("<desc>")));
    EXPECT_TRUE(description.contains(QString::fromUtf8("y = -2.5·x² plná (otevřená dolů"))) << description.toStdString();
    EXPECT_FALSE(description.contains(texts::colourName(clBlack))) << description.toStdString();

    // Into a folder that is not there.
    const QString missing = dir.filePath(QStringLiteral("chybí/graf.png"));
    OnNextModal save([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(missing);
        static_cast<QDialog*>(dialog)->accept();
    });
    QApplication::setActiveWindow(&form);
    const BoxSeen box = answerBox([&] { QTest::keyClick(ui.aField, Qt::Key_S, Qt::ControlModifier); }, pressDefault);
    ASSERT_TRUE(box.shown);
    EXPECT_TRUE(box.text.contains(QDir::toNativeSeparators(missing))) << box.text.toStdString();
    EXPECT_EQ(box.text.split(u'\n').value(1), texts::reasonOf(WriteFailure{WriteProblem::NoFolder, {}, 0, false})) << "the reason, in Czech";
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), std::size(cases));  // no temporary file left
}

// Chooses path in the next file dialog, as a user types it there.
OnNextModal choosingFile(const QString& path) {
    return OnNextModal([path](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
}

// What a window shows and keeps, to compare two windows.
struct WindowState {
    QImage pixels;
    QString description;
    std::int32_t counter;
    QStringList fields;
    bool limitsLocked, visible;
    bool operator==(const WindowState&) const = default;
};
WindowState stateOf(const MainWindow& window) {
    const MainWindow::Controls& c = window.controls();
    QStringList fields;
    for (const QLineEdit* f : {c.aField, c.xMinField, c.xMaxField, c.yMinField, c.yMaxField}) fields << f->text();
    const bool surface = c.picture->hasContent();
    return {surface ? c.picture->raster().image().copy() : QImage(),
            surface ? texts::pictureDescription(window.session().scene()) : QString(),
            window.session().counter().value(),
            fields,
            c.xMinField->isReadOnly(),
            c.picture->isVisible()};
}

// Drawings a lesson must bring back exactly: the wide pen a fault left before Mazání (whose
// axes no later drawing covers), a second round of colours by Nové zadání, texts as typed, a
// drawing a fault cut short, and fields typed into after the last drawing.
void drawALesson(MainWindowTest& test, const std::function<BoxSeen()>& draw, const std::function<void(const QStringList&)>& setTexts,
                 const MainWindow::Controls& ui) {
    (void)test;
    setTexts({"1e17", "-5", "5", "-10", "10"});
    EXPECT_TRUE(draw().shown);  // the curve's fault: the pen stays wide
    QTest::mouseClick(ui.eraseButton, Qt::LeftButton);
    setTexts({"-2.5", "-5", "5", "-10", "10"});
    EXPECT_FALSE(draw().shown);
    QTest::mouseClick(ui.newEntryButton, Qt::LeftButton);
    ui.aField->setText(QStringLiteral("  0.5"));
    EXPECT_FALSE(draw().shown);
    setTexts({"1e-30", "-1e19", "1e19", "-0.5e1", "5"});
    EXPECT_TRUE(draw().shown);  // the x ticks' fault, after the curve
    setTexts({"3", "-1e1", "10", "-10", "10"});
    EXPECT_FALSE(draw().shown);
    QTest::mouseClick(ui.newEntryButton, Qt::LeftButton);
    ui.aField->setText(QStringLiteral("-0.2"));
}

TEST_F(MainWindowTest, ALessonOpensAsItWasDrawn) {
    drawALesson(*this, [this] { return draw(); }, [this](const QStringList& t) { setTexts(t); }, ui);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hodina.lomivka"));
    {
        OnNextModal save = choosingFile(path);
        QApplication::setActiveWindow(&form);  // back from the boxes
        QTest::keyClick(ui.aField, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(save.seen);
    }
    ASSERT_TRUE(QFileInfo::exists(path));

    MainWindow other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    OnNextModal open = choosingFile(path);
    QTest::keyClick(other.controls().aField, Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(open.seen);
    const WindowState original = stateOf(form), opened = stateOf(other);
    EXPECT_TRUE(opened.pixels == original.pixels) << "the picture differs";
    EXPECT_EQ(opened.description, original.description);
    EXPECT_EQ(opened.counter, original.counter);
    EXPECT_EQ(opened.fields, original.fields);
    EXPECT_TRUE(opened.limitsLocked);
    EXPECT_EQ(other.controls().announcer->lastMessage(), texts::lessonOpenedAnnouncement("hodina.lomivka", 4));

    // Drawing on goes on as it would have in the first window.
    for (MainWindow* w : {&form, &other}) QTest::mouseClick(w->controls().drawButton, Qt::LeftButton);
    EXPECT_TRUE(stateOf(other) == stateOf(form));
}

// A lesson file dropped on the window opens, as from the menu.
TEST_F(MainWindowTest, ALessonDroppedOnTheWindowOpens) {
    ASSERT_FALSE(draw().shown);
    const WindowState drawn = stateOf(form);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("přetažená.lomivka"));
    ASSERT_TRUE(form.saveLessonFile(path));
    press(ui.eraseButton);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = ui.picture->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stateOf(form) == drawn; }, 2000)) << "the dropped lesson did not open";
}

// A handout opens as its lesson, after asking whether to replace what is drawn; a file that
// is no lesson changes nothing and says why.
TEST_F(MainWindowTest, OpeningAsksFirstAndBadFilesChangeNothing) {
    drawALesson(*this, [this] { return draw(); }, [this](const QStringList& t) { setTexts(t); }, ui);
    QTemporaryDir dir;
    const QString handout = dir.filePath(QStringLiteral("list.pdf"));
    {
        OnNextModal save([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->selectNameFilter(texts::saveFilter(PictureFormat::PdfBlackAndWhite));
            dialog->selectFile(handout);
            static_cast<QDialog*>(dialog)->accept();
        });
        QApplication::setActiveWindow(&form);
        QTest::keyClick(ui.aField, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(save.seen);
    }
    const WindowState drawn = stateOf(form);
    QTest::mouseClick(ui.eraseButton, Qt::LeftButton);
    setTexts({"1", "-2", "2", "-2", "2"});
    ASSERT_FALSE(draw().shown);
    const WindowState other = stateOf(form);

    const QString damaged = dir.filePath(QStringLiteral("poškozená.lomivka"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lessonJson(form.lesson()).left(100));
    file.close();
    const struct {
        const char* what;
        QString path;
        std::function<void(QMessageBox*)> answer;
        QString expected;
        bool opened;
    } cases[] = {
        {"a damaged file", damaged, pressDefault, texts::openFailed(QDir::toNativeSeparators(damaged), {LessonProblem::Damaged, 0, {}}), false},
        {"the handout, declined", handout, [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); },
         QString::fromUtf8(texts::kReplaceQuestion), false},
        {"the handout, accepted", handout, pressDefault, QString::fromUtf8(texts::kReplaceQuestion), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OnNextModal open = choosingFile(c.path);
        QApplication::setActiveWindow(&form);
        const BoxSeen box = answerBox([&] { QTest::keyClick(ui.aField, Qt::Key_O, Qt::ControlModifier); }, c.answer);
        EXPECT_TRUE(open.seen);
        EXPECT_EQ(box.text, c.expected);
        EXPECT_TRUE(stateOf(form) == (c.opened ? drawn : other));
    }
}

// Every text a widget shows: titles, labels, buttons, tool tips, group boxes, tabs.
QStringList textsShownBy(const QWidget* window) {
    QStringList texts{window->windowTitle()};
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        texts << w->toolTip();
        if (const auto* label = qobject_cast<const QLabel*>(w)) texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) texts << button->text();
        if (const auto* group = qobject_cast<const QGroupBox*>(w)) texts << group->title();
        if (const auto* tabs = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
    }
    for (QString& text : texts) text = text.remove(u'&').remove(u':').trimmed();
    texts.removeAll(QString());
    return texts;
}

// The English Qt would show where its translations are missing.
QStringList englishIn(const QStringList& texts) {
    static const QStringList english{
        "Look in", "File name", "Files of type", "Save", "Cancel", "Back", "Forward", "Parent Directory",
        "Create New Folder", "List View", "Detail View", "Print", "Printer", "Properties", "Options", "Copies",
        "Print range", "Output settings", "Name", "Location", "Type", "Close", "Off", "Pages", "Long side binding",
        "Short side binding"};
    QStringList found;
    for (const QString& text : texts)
        if (english.contains(text) || text.contains(QStringLiteral("already exists"))) found << text;
    return found;
}

// Qt's own dialogs around saving and printing speak Czech, whatever the locale; the platform's
// boxes keep their English buttons (QuitAsksFirst).
TEST_F(MainWindowTest, QtsOwnDialogsSpeakCzech) {
    ASSERT_FALSE(draw().shown);
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("graf.png"));
    QFile(existing).open(QIODevice::WriteOnly);
    QStringList saveTexts, replaceTexts, noteTexts;
    OnNextModal save([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        saveTexts = textsShownBy(dialog);
        // A name longer than the file system takes is explained, not only refused.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* note = dialog->findChild<QLabel*>(QStringLiteral("nameTooLongNote"));
        ASSERT_TRUE(name && note);
        EXPECT_FALSE(note->isVisibleTo(dialog));
        name->setText(QString(300, u'a') + QStringLiteral(".png"));
        EXPECT_TRUE(note->isVisibleTo(dialog));
        noteTexts << note->text();
        name->setText(QString(253, u'a'));  // the suffix the dialog adds makes it too long
        EXPECT_TRUE(note->isVisibleTo(dialog));
        name->setText(QStringLiteral("graf.png"));
        EXPECT_FALSE(note->isVisibleTo(dialog));
        // Replacing a file asks in Czech.
        OnNextModal replace([&](QWidget* box) {
            replaceTexts = textsShownBy(box);
            replaceTexts << qobject_cast<QMessageBox*>(box)->text();
            static_cast<QDialog*>(box)->reject();
        });
        dialog->setDirectory(dir.path());
        dialog->selectFile(existing);
        static_cast<QDialog*>(dialog)->accept();
        if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();
    });
    QApplication::setActiveWindow(&form);
    QTest::keyClick(ui.aField, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(save.seen);
    EXPECT_TRUE(saveTexts.contains(QStringLiteral("Uložit")) && saveTexts.contains(QStringLiteral("Zrušit")))
        << saveTexts.join(" | ").toStdString();
    EXPECT_EQ(englishIn(saveTexts).join(" | ").toStdString(), "");
    EXPECT_TRUE(noteTexts.value(0).contains(QStringLiteral("příliš dlouhý")) && noteTexts.value(0).contains("255"))
        << noteTexts.value(0).toStdString();
    EXPECT_TRUE(replaceTexts.join(' ').contains(QStringLiteral("graf.png"))) << replaceTexts.join(" | ").toStdString();
    EXPECT_EQ(englishIn(replaceTexts).join(" | ").toStdString(), "");

#ifndef Q_OS_WIN  // Windows' print dialog is the system's own, in the system's language
    QStringList printTexts;
    OnNextModal print([&](QWidget* w) {
        printTexts = textsShownBy(w);
        static_cast<QDialog*>(w)->reject();
    });
    QApplication::setActiveWindow(&form);
    QTest::keyClick(ui.aField, Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(print.seen, 10000);  // once the print service has answered
    EXPECT_TRUE(printTexts.contains(QStringLiteral("Tisk"))) << printTexts.join(" | ").toStdString();
    EXPECT_EQ(englishIn(printTexts).join(" | ").toStdString(), "");
#endif
}

// Asked after every translation the program installs, it hears each text of Qt's dialogs that
// none of them has: what a user would read in English.
class EnglishLeft final : public QTranslator {
public:
    EnglishLeft() {
        // Asked last: installed before the others, which are installed again after it.
        QList<QTranslator*> installed = QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly);
        for (QTranslator* t : installed) QCoreApplication::removeTranslator(t);
        QCoreApplication::installTranslator(this);
        for (QTranslator* t : installed) QCoreApplication::installTranslator(t);
    }
    ~EnglishLeft() override { QCoreApplication::removeTranslator(this); }
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        // The dialogs' own classes; not key names, which Qt asks for but these dialogs never show.
        static const char* const kDialogs[] = {"QPrint", "QPageSetup", "QUnixPrint", "QCups", "QPPD", "QFileDialog",
                                               "QFileSystemModel", "QAbstractFileIconProvider", "QPlatformTheme"};
        for (const char* prefix : kDialogs)
            if (QByteArrayView(context).startsWith(prefix)) left.insert(QStringLiteral("%1: %2").arg(context, source));
        return {};
    }
    mutable QSet<QString> left;
};

// Every tab of the print dialog, the printer's properties and the file dialog's list: nothing
// Qt would show in English, and the file dialog's types in Czech whatever the system's language.
TEST_F(MainWindowTest, QtsDialogsLeaveNoEnglish) {
    ASSERT_FALSE(draw().shown);
    const EnglishLeft english;
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("listy"));
    QFile(dir.filePath(QStringLiteral("graf.png"))).open(QIODevice::WriteOnly);
    QStringList types, dates;
    OnNextModal save([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->setViewMode(QFileDialog::Detail);
        dialog->setDirectory(dir.path());
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        const QModelIndex folder = model->index(dir.path());
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(folder) == 2; }, 5000));
        for (int row = 0; row < model->rowCount(folder); ++row) types << model->index(row, 2, folder).data().toString();
        // The dates as the list shows them.
        auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
            dates << view->model()->index(row, 3, view->rootIndex()).data().toString();
        static_cast<QDialog*>(w)->reject();
    });
    QApplication::setActiveWindow(&form);
    QTest::keyClick(ui.aField, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(save.seen);
    types.sort();
#if QT_CONFIG(mimetype)
    EXPECT_EQ(types, QStringList({QStringLiteral("Složka"), QStringLiteral("obrázek PNG")}));
#else  // without a MIME database the system names a file's type
    EXPECT_TRUE(types.contains(QStringLiteral("Složka"))) << types.join(" | ").toStdString();
#endif
    const QString date = QLocale(QLocale::Czech).toString(QFileInfo(dir.filePath(QStringLiteral("graf.png"))).lastModified(),
                                                          QLocale::ShortFormat);
    ASSERT_EQ(dates.size(), 2);
    EXPECT_TRUE(dates.contains(date)) << dates.join(" | ").toStdString() << " " << date.toStdString();

#ifndef Q_OS_WIN  // Windows' print dialog is the system's own, in the system's language
    bool properties = false;
    OnNextModal print([&](QWidget* w) {
        if (auto* more = w->findChild<QPushButton*>(QStringLiteral("properties"))) {
            OnNextModal printer([&](QWidget* p) {
                properties = true;
                static_cast<QDialog*>(p)->reject();
            });
            more->click();
        }
        static_cast<QDialog*>(w)->reject();
    });
    QApplication::setActiveWindow(&form);
    QTest::keyClick(ui.aField, Qt::Key_P, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(print.seen, 10000);
    EXPECT_TRUE(properties) << "the printer's properties opened";
#endif
    QStringList left(english.left.begin(), english.left.end());
    left.sort();
    EXPECT_EQ(left.join(u'\n').toStdString(), "");
}

// Windows starts programs with a 53-bit significand; a command must compute with 64 bits all
// the same, and leave the caller's control word as it found it.
TEST(RunCommand, SetsTheArithmeticUnitAndGivesTheCallersBack) {
    const std::uint16_t before = x87ControlWord();
    constexpr std::uint16_t kDoublePrecision = 0x027F;
    setX87ControlWord(kDoublePrecision);
    std::uint16_t inside = 0;
    long double third = 0;
    runCommand([&] {
        inside = x87ControlWord();
        volatile long double one = 1.0L, three = 3.0L;
        third = one / three;
    }, [](FaultKind) {});
    const std::uint16_t after = x87ControlWord();
    setX87ControlWord(before);
    EXPECT_EQ(inside, kExtendedControlWord);
    EXPECT_EQ(third, 0xa.aaaaaaaaaaaaaabp-5L);
    EXPECT_EQ(after, kDoublePrecision);
}

// The help text counts the graphs that get colours of their own before one colour repeats for
// every later graph: the table's colours and the first drawn in the repeated colour. A table
// that grows or shrinks must change the text with it.
TEST(HelpText, CountsTheGraphsTheColourTableTellsApart) {
    const QRegularExpressionMatch count =
        QRegularExpression(QStringLiteral("prvních (\\d+) grafů")).match(texts::helpLines().join('\n'));
    ASSERT_TRUE(count.hasMatch());
    const int graphs = count.captured(1).toInt();
    EXPECT_EQ(graphs, static_cast<int>(std::size(kPenColours)) + 1);
    for (std::int32_t counter = graphs - 1; counter < graphs + 50; ++counter)
        EXPECT_EQ(penColourFor(counter), kPenColourBeyondTable) << counter;
}

TEST(ApplicationTitle, FromTheExecutableName) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"/usr/bin/Lomivka", "Lomivka"}, {"/opt/LOMIVKA.EXE", "Lomivka"}, {"lomivka", "lomivka"},
        {"/x/Graf.Kresli.exe", "Graf"}, {"ČÁRA", "Čára"},             {"/x/.hidden", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(applicationTitleFrom(QString::fromUtf8(c.path)), QString::fromUtf8(c.title)) << c.path;
}

}  // namespace
}  // namespace lomivka
