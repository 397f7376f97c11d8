// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "engine/GraphDrawing.h"
#include "platform/Announcer.h"
#include "platform/CurveOverlay.h"
#include "platform/PictureBox.h"
#include "ui/ProjectionView.h"
#include "ui/LiveCurve.h"
#include "ui/MainWindow.h"

namespace lomivka {
namespace {

class LiveCurveTest : public testing::Test {
protected:
    void SetUp() override {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ui.drawButton->click();  // the design example, in black
        ASSERT_TRUE(ui.picture->showsDrawing());
        ui.aField->setFocus();
    }
    void TearDown() override {
        if (ui.projection) ui.projection->close();
    }
    const CurveOverlay& overlay() const { return *form.liveCurve().pictureOverlay(); }
    // What Kreslení keeps: anything the live curve changed there would be a fault.
    struct Kept {
        QImage pixels;
        std::size_t items;
        std::int32_t counter;
        QStringList limits;
        bool operator==(const Kept&) const = default;
    };
    Kept kept() const {
        return {ui.picture->raster().image().copy(), form.session().scene().items().size(),
                form.session().counter().value(),
                {ui.xMinField->text(), ui.xMaxField->text(), ui.yMinField->text(), ui.yMaxField->text()}};
    }
    QImage onScreen() const { return ui.picture->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QImage surfacePixels() const { return ui.picture->raster().image().convertToFormat(QImage::Format_RGB32); }
    static void noBoxOpened() { EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a box opened"; }

    MainWindow form;
    const MainWindow::Controls& ui = form.controls();
};

// Each key moves a by its step, the dashed curve in the next colour follows over the picture,
// and nothing Kreslení keeps changes: not its pixels, scene, counter or limits.
TEST_F(LiveCurveTest, KeysTurnAAndTheCurveFollowsOverThePicture) {
    const Kept before = kept();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* a;
    } steps[] = {{Qt::Key_Up, Qt::NoModifier, "-2.4"},        {Qt::Key_Down, Qt::NoModifier, "-2.5"},
                 {Qt::Key_PageUp, Qt::NoModifier, "-1.5"},    {Qt::Key_Down, Qt::ControlModifier, "-1.51"},
                 {Qt::Key_Up, Qt::ControlModifier, "-1.5"},   {Qt::Key_PageDown, Qt::NoModifier, "-2.5"},
                 {Qt::Key_Down, Qt::KeypadModifier, "-2.6"}};
    const QSize pixels = ui.picture->pixelSize();
    const qreal ratio = ui.picture->devicePixelRatioF();
    for (const auto& s : steps) {
        QTest::keyClick(ui.aField, s.key, s.modifiers);
        ASSERT_EQ(ui.aField->text(), s.a);
        ASSERT_TRUE(overlay().showsCurve());
        EXPECT_EQ(overlay().drawing().colour, clRed);
        // Every point lies on the parabola of the field's a over the limits.
        const PlotInput input{Extended(std::stold(s.a)), -5, 5, -10, 10};
        ASSERT_FALSE(overlay().drawing().pieces.empty());
        for (const QPolygonF& piece : overlay().drawing().pieces)
            for (const QPointF& p : piece) {
                const long double column = p.x() * ratio - 0.5;
                const long double row = curveRow(input, Extended(column), pixels.width(), pixels.height()).value();
                ASSERT_NEAR(static_cast<double>(row), p.y() * ratio - 0.5, 1e-3) << s.a << " at column " << static_cast<double>(column);
            }
    }
    EXPECT_EQ(kept(), before);
    QApplication::processEvents();
    EXPECT_NE(onScreen(), surfacePixels()) << "the live curve shows on the screen";

    QTest::keyClick(ui.aField, Qt::Key_Escape);
    EXPECT_FALSE(overlay().showsCurve());
    EXPECT_EQ(ui.aField->text(), "-2.6") << "Escape keeps the value turned to";
    EXPECT_EQ(onScreen(), surfacePixels()) << "the designed pixels once nothing is turned";

    // Leaving the field ends it too; Kreslení then draws the turned a for real, in red.
    QTest::keyClick(ui.aField, Qt::Key_Up);
    ASSERT_TRUE(overlay().showsCurve());
    QTest::keyClick(ui.aField, Qt::Key_Tab);
    EXPECT_FALSE(overlay().showsCurve());
    EXPECT_EQ(QApplication::focusWidget(), ui.drawButton) << "the Tab order stays";
    ui.aField->setFocus();
    QTest::keyClick(ui.aField, Qt::Key_Up);
    ui.drawButton->click();
    EXPECT_FALSE(overlay().showsCurve());
    const auto& drawn = std::get<SceneDrawing>(form.session().scene().items().back());
    EXPECT_EQ(drawn.texts.a, "-2.4");
    EXPECT_EQ(drawn.pen, clRed);
    EXPECT_EQ(onScreen(), surfacePixels());
}

// A value that does not read, a limit that fails or faults: no live curve, no box, no change to
// what Kreslení keeps, and the field keeps what it cannot step.
TEST_F(LiveCurveTest, BadValuesShowNothingAndSayNothing) {
    const QString longDigits(300, u'7');
    const struct {
        QString a, xMax;
        QString aAfter;
        bool curve;
    } cases[] = {
        {"abc", "5", "abc", false},          {"", "5", "", false},
        {"-2.5", "4", "-2.4", false},        {"-2.5", "1e5000", "-2.4", false},
        {"-2.5", "1e6000", "-2.4", false},   {longDigits, "5", longDigits, true},
        {"1e300", "5", "1e300", true},       {"-1e300", "5", "-1e300", true},
        {"9e18", "5", "9e18", true},         {"0.1", "5", "0.2", true},
    };
    for (const auto& c : cases) {
        ui.aField->setText(c.a);
        ui.xMaxField->setText(c.xMax);
        ui.aField->setFocus();
        const Kept before = kept();
        QTest::keyClick(ui.aField, Qt::Key_Up);
        QApplication::processEvents();
        noBoxOpened();
        EXPECT_EQ(ui.aField->text(), c.aAfter) << qPrintable(c.a.left(20));
        EXPECT_EQ(overlay().showsCurve() && !overlay().drawing().pieces.empty(), c.curve) << qPrintable(c.a.left(20));
        EXPECT_EQ(kept().items, before.items);
        EXPECT_EQ(kept().counter, before.counter);
        EXPECT_EQ(kept().pixels, before.pixels);
        QTest::keyClick(ui.aField, Qt::Key_Escape);
    }
}

// A key held down says the first value at once, then at most one each 300 ms, and the last.
TEST_F(LiveCurveTest, SaysEachValueButNotFasterThanItCanBeHeard) {
    QTest::keyClick(ui.aField, Qt::Key_Up);
    EXPECT_EQ(ui.announcer->lastMessage(),
              QString::fromUtf8("a rovná se minus 2 celá 4, otevřená dolů, strmější než y rovná se x na druhou"));
    for (int i = 0; i < 20; ++i) QTest::keyClick(ui.aField, Qt::Key_PageUp, Qt::NoModifier);
    EXPECT_EQ(ui.aField->text(), "17.6");
    EXPECT_TRUE(ui.announcer->lastMessage().contains("minus 2 celá 4")) << "the repeats wait their turn";
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui.announcer->lastMessage().contains("17 celá 6"); }, 1000));
    EXPECT_EQ(ui.announcer->lastMessage(),
              QString::fromUtf8("a rovná se 17 celá 6, otevřená nahoru, strmější než y rovná se x na druhou"));
    QTest::keyClick(ui.aField, Qt::Key_Escape);
    ui.aField->setText("-1.5e-3");
    QTest::qWait(350);
    QTest::keyClick(ui.aField, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(ui.announcer->lastMessage(),
              QString::fromUtf8("a rovná se 0 celá 0085, otevřená nahoru, plošší než y rovná se x na druhou"));
    for (const char* key : {"0.5", "-1", "0"}) {
        QTest::qWait(350);
        ui.aField->setText(key);
        QTest::keyClick(ui.aField, Qt::Key_Up);
        QTest::keyClick(ui.aField, Qt::Key_Down);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui.announcer->lastMessage() == QString::fromUtf8("a rovná se 0"); }, 1000));
}

// Animovat a sweeps over |a| of the field on the screen and in Promítání; Space pauses it,
// Escape stops it, and it never changes the fields, the scene or the counter.
TEST_F(LiveCurveTest, SweepsOnTheScreenAndInTheProjection) {
    const Kept before = kept();
    LiveCurve& live = form.liveCurve();
    ASSERT_TRUE(ui.sweepAction->isEnabled());
    ui.sweepAction->trigger();
    ASSERT_TRUE(live.sweeping());
    EXPECT_EQ(overlay().drawing().caption, "a = -2.50");
    const struct {
        double seconds;
        const char* caption;
        bool curve;
    } frames[] = {{1.5, "a = 0.00", false}, {2.25, "a = 1.25", true}, {3, "a = 2.50", true}, {5.25, "a = -1.25", true}};
    for (const auto& f : frames) {
        live.showSweepAt(f.seconds);
        EXPECT_EQ(overlay().drawing().caption, f.caption);
        EXPECT_EQ(!overlay().drawing().pieces.empty(), f.curve) << f.caption;
    }
    QTest::keyClick(ui.aField, Qt::Key_Space);
    EXPECT_TRUE(live.sweepPaused());
    EXPECT_EQ(ui.aField->text(), "-2.5") << "Space pauses, types nothing";
    QTest::keyClick(ui.aField, Qt::Key_Space);
    EXPECT_FALSE(live.sweepPaused());
    QTest::keyClick(ui.aField, Qt::Key_Escape);
    EXPECT_FALSE(live.sweeping());
    EXPECT_FALSE(overlay().showsCurve());
    EXPECT_EQ(kept(), before);

    // In Promítání A starts it, over the projected picture; Escape stops it, then closes the view.
    QTest::keyClick(ui.aField, Qt::Key_F11);
    ASSERT_TRUE(ui.projection && QTest::qWaitForWindowExposed(ui.projection));
    QTest::keyClick(ui.projection, Qt::Key_A);
    ASSERT_TRUE(live.sweeping());
    live.showSweepAt(3);
    const CurveOverlay* projected = live.projectionOverlay();
    ASSERT_TRUE(projected && projected->showsCurve());
    const QRectF picture(ui.projection->figure().layers.front().origin,
                         QSizeF(ui.picture->pixelSize()) * ui.projection->figure().layers.front().scale);
    EXPECT_FALSE(projected->drawing().pieces.empty());
    EXPECT_EQ(projected->drawing().clip, picture) << "cut to the projected picture";
    EXPECT_EQ(projected->drawing().caption, "a = 2.50");
    QTest::keyClick(ui.projection, Qt::Key_Escape);
    EXPECT_FALSE(live.sweeping());
    EXPECT_TRUE(ui.projection->isVisible());
    EXPECT_FALSE(projected->showsCurve());
    QTest::keyClick(ui.projection, Qt::Key_Escape);
    EXPECT_FALSE(ui.projection->isVisible());
    EXPECT_EQ(kept(), before);
}

// The sweep runs its six seconds on the timer, then ends by itself; Kreslení meanwhile ends it
// and draws only the field's a.
TEST_F(LiveCurveTest, SweepEndsByItselfAndKresleniEndsIt) {
    LiveCurve& live = form.liveCurve();
    live.startSweep();
    ASSERT_TRUE(live.sweeping());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !live.sweeping(); }, 9000));
    EXPECT_FALSE(overlay().showsCurve());
    live.startSweep();
    ui.drawButton->click();
    EXPECT_FALSE(live.sweeping());
    EXPECT_EQ(form.session().scene().drawingCount(), 2u);
    EXPECT_EQ(std::get<SceneDrawing>(form.session().scene().items().back()).texts.a, "-2.5");
}

}  // namespace
}  // namespace lomivka
