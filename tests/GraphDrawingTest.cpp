// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/GraphDrawing.h"
#include "platform/RasterCanvas.h"

namespace lomivka {
namespace {

constexpr Colour kWindowText{1, 2, 3};  // told apart from black on purpose

// Forwards to the real surface and keeps the calls, so that they can be replayed.
struct Call {
    // The operation decides which of the fields below carry meaning: n for a width or size, colour
    // for the two colours, x and y for moves, lines and text. record() is given its calls as
    // positional initialisers, so the order of the members must stay as it is.
    enum Op { PenColour, PenWidth, FontSize, FontColour, MoveTo, LineTo, Text } op;
    Coord x = 0, y = 0;
    int n = 0;
    Colour colour{};
    std::string text;
};

// A surface that both draws and remembers. It inherits Canvas privately and hands itself out
// through canvas(), so what drawGraph() sends arrives in the private overrides, which turn it into
// a Call, apply it to raster_ and append it to calls. The tests can then check the pixels as well
// as the exact sequence of calls.
class RecordingPicture final : public DrawingTarget, private Canvas {
public:
    RecordingPicture(int w, int h) : raster_(w, h, kWindowText) {}
    int pixelWidth() const override { return raster_.width(); }
    int pixelHeight() const override { return raster_.height(); }
    void makeVisible() override { visible_ = true; }
    Canvas& canvas() override {
        return *this;
    }
    bool visible() const { return visible_; }
    RasterCanvas& raster() { return raster_; }
    std::vector<Call> calls;

    // Static, and given its target, so that a recorded call can be applied to a different surface
    // than the one it was recorded on.
    static void replay(const Call& c, Canvas& to) {
        switch (c.op) {
            case Call::PenColour: to.setPenColour(c.colour); break;
            case Call::PenWidth: to.setPenWidth(c.n); break;
            case Call::FontSize: to.setFontSize(c.n); break;
            case Call::FontColour: to.setFontColour(c.colour); break;
            case Call::MoveTo: to.moveTo(c.x, c.y); break;
            case Call::LineTo: to.lineTo(c.x, c.y); break;
            case Call::Text: to.textOut(c.x, c.y, c.text); break;
        }
    }

private:
    void record(Call c) {
        // Replaying must come before the push_back, which moves the text out of c.
        replay(c, raster_);
        calls.push_back(std::move(c));
    }
    void setPenColour(Colour c) override { record({Call::PenColour, 0, 0, 0, c, {}}); }
    void setPenWidth(int p) override { record({Call::PenWidth, 0, 0, p, {}, {}}); }
    void setFontSize(int p) override { record({Call::FontSize, 0, 0, p, {}, {}}); }
    void setFontColour(Colour c) override { record({Call::FontColour, 0, 0, 0, c, {}}); }
    void moveTo(Coord x, Coord y) override { record({Call::MoveTo, x, y, 0, {}, {}}); }
    void lineTo(Coord x, Coord y) override { record({Call::LineTo, x, y, 0, {}, {}}); }
    void textOut(Coord x, Coord y, std::string_view t) override {
        // The text is copied into a string because the view need not outlive the call, while the
        // record does.
        record({Call::Text, x, y, 0, {}, std::string(t)});
    }

    RasterCanvas raster_;
    bool visible_ = false;
};

class GraphDrawing : public testing::Test {
protected:
    // Pixels run from 0 to 664 and from 0 to 440, so the centre is (332, 220), the origin of the
    // axes for limits symmetric about zero. Googletest builds a new fixture for each test, so
    // surface and counter are shared only by the drawings within one test.
    RecordingPicture picture{665, 441};
    GraphCounter counter;

    // Validates and draws as the draw command does; returns the fault, if any.
    std::optional<FaultKind> draw(const EntryTexts& t) {
        // Texts that validate() refuses make std::get throw std::bad_variant_access. That happens
        // outside the try, so it fails the test instead of passing for a drawing fault.
        const PlotInput in = std::get<PlotInput>(validate(t));
        try {
            drawGraph(in, t, picture, counter);
        } catch (const FloatingPointFault& f) {
            return f.kind();
        }
        return std::nullopt;
    }
    Colour at(int x, int y) { return picture.raster().pixel(x, y); }
    // Lists the columns of one row that are not white, in ascending order, so that a whole row of
    // ticks can be compared with one vector.
    std::vector<int> colouredColumns(int row) {
        std::vector<int> out;
        for (int x = 0; x < picture.pixelWidth(); ++x)
            if (at(x, row) != clWhite) out.push_back(x);
        return out;
    }
    // Same as colouredColumns() for one column, leaving out the rows from skipFrom to skipTo, both
    // included. The callers use that to mask the band around the x axis.
    std::vector<int> colouredRows(int column, int skipFrom, int skipTo) {
        std::vector<int> out;
        for (int y = 0; y < picture.pixelHeight(); ++y)
            if ((y < skipFrom || y > skipTo) && at(column, y) != clWhite) out.push_back(y);
        return out;
    }
    int pixelsOf(Colour c) {
        int n = 0;
        for (int y = 0; y < picture.pixelHeight(); ++y)
            for (int x = 0; x < picture.pixelWidth(); ++x) n += at(x, y) == c;
        return n;
    }
};

// In the order a, xMin, xMax, yMin, yMax. One unit is 664 / 10 = 66.4 pixels wide and 440 / 20 =
// 22 pixels high.
const EntryTexts kDesign{"-2.5", "-5", "5", "-10", "10"};

TEST_F(GraphDrawing, WorkedExample) {
    // An empty optional means that no fault occurred, hence ASSERT_FALSE for success.
    ASSERT_FALSE(draw(kDesign));
    EXPECT_TRUE(picture.visible());
    EXPECT_EQ(counter.value(), 1);

    std::vector<std::tuple<Coord, Coord, std::string>> labels;
    for (const Call& c : picture.calls)
        if (c.op == Call::Text) labels.emplace_back(c.x, c.y, c.text);
    // The order counts too: limits first, then the origin, then the axis names. Positions are
    // where the text was placed; "0" for example stands 5 pixels right of and 5 below the centre
    // (332, 220).
    const std::vector<std::tuple<Coord, Coord, std::string>> expectedLabels{
        {5, 225, "-5"}, {651, 225, "5"}, {342, 423, "-10"}, {342, 2, "10"},
        {337, 225, "0"}, {651, 202, "x"}, {322, 1, "y"}};
    EXPECT_EQ(labels, expectedLabels);
    // The first drawing on a new surface writes its labels in the window-text colour.
    for (const auto& [x, y, text] : expectedLabels) {
        // Counts the label-coloured pixels in a box of 14 by 13 from the label's position. A low
        // threshold proves that something was written there without depending on the shape of the
        // glyphs.
        int ink = 0;
        for (int dy = 0; dy < 13; ++dy)
            for (int dx = 0; dx < 14; ++dx) ink += at(static_cast<int>(x) + dx, static_cast<int>(y) + dy) == kWindowText;
        EXPECT_GT(ink, 3) << text;
    }

    // Row 217 (cy - 3) holds nothing but the x ticks.
    EXPECT_EQ(colouredColumns(217), (std::vector<int>{0, 67, 133, 200, 266, 332, 398, 464, 531, 597, 664}));
    // A tick for k lies at row 220 - 22k, so k = 10 gives row 0 and k = -10 row 440. Columns
    // follow 332 + trunc(66.4k): k = -4 gives -265.6, cut to -265, hence column 67. Rows 217 to
    // 223 are left out because the axis and the curve colour them.
    std::vector<int> yTicks;
    for (int r = 0; r <= 440; r += 22)
        if (r < 217 || r > 223) yTicks.push_back(r);
    EXPECT_EQ(colouredRows(329, 217, 223), yTicks);  // the curve's vertex sits in the gap
    // The axes must reach both edges of the surface without a gap.
    for (int x = 0; x <= 664; ++x) ASSERT_EQ(at(x, 220), clBlack) << x;
    for (int y = 0; y <= 440; ++y) ASSERT_EQ(at(332, y), clBlack) << y;

    // The call right after the pen is widened to 3 must move to the curve's first point. At x = -5
    // the value is -2.5 * 25 = -62.5, and 220 + 62.5 * 22 = 1595, far below the 441 rows, so the
    // coordinate must be passed on unclipped.
    bool curveStartsBelow = false;
    for (std::size_t i = 1; i < picture.calls.size(); ++i)
        if (picture.calls[i - 1].op == Call::PenWidth && picture.calls[i - 1].n == 3)
            curveStartsBelow = picture.calls[i].op == Call::MoveTo && picture.calls[i].x == 0 && picture.calls[i].y == 1595;
    EXPECT_TRUE(curveStartsBelow);
    // Column 200 is 132 pixels left of the centre, x = -1.988, where y = -9.88 lands on row 437.
    // Column 464 is its mirror image.
    EXPECT_EQ(at(200, 437), clBlack);
    EXPECT_EQ(at(464, 437), clBlack);
    EXPECT_EQ(at(332, 220), clBlack);
    EXPECT_EQ(at(200, 430), clWhite);  // a 3-pixel stroke, not a smear
    // The width has to be back at 1, since the pen's state stays with the surface and the next
    // drawing inherits it.
    EXPECT_EQ(picture.raster().penWidth(), 1);
}

TEST_F(GraphDrawing, LabelsShowTheTextsAsTyped) {
    // These limits equal those of kDesign in value but are spelt differently, so a label made by
    // formatting the number would show up as a mismatch.
    ASSERT_FALSE(draw({"1", "-5.0", "+5", " -10", "0.1e2"}));
    std::vector<std::string> texts;
    for (const Call& c : picture.calls)
        if (c.op == Call::Text) texts.push_back(c.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"-5.0", "+5", " -10", "0.1e2", "0", "x", "y"}));
}

TEST_F(GraphDrawing, SuccessiveDrawingsTakeTheNextColourAndRecolourTheAxes) {
    ASSERT_FALSE(draw(kDesign));
    // Drawn on the same surface with the same counter, over what the first drawing left.
    ASSERT_FALSE(draw({"1", "-5", "5", "-10", "10"}));
    EXPECT_EQ(counter.value(), 2);
    EXPECT_EQ(at(10, 220), clRed);
    EXPECT_EQ(at(332, 10), clRed);
    EXPECT_EQ(at(200, 437), clBlack);   // the first parabola stays
    // For a = 1 at column 200, x = -1.988 gives y = 3.95, which is 87 pixels above the centre: row
    // 133.
    EXPECT_EQ(at(200, 133), clRed);     // the second one opens upwards
    EXPECT_EQ(pixelsOf(kWindowText), 0);  // labels rewritten in black over the first ones
}

TEST_F(GraphDrawing, TicksFollowTheWholeNumbers) {
    // Zero is the one whole number between -0.5 and 0.5, so the single x tick is at column 332,
    // and the y tick at row 220 falls into the skipped band.
    ASSERT_FALSE(draw({"-2.5", "-0.5", "0.5", "-0.5", "0.5"}));
    EXPECT_EQ(colouredColumns(217), std::vector<int>{332});
    EXPECT_EQ(colouredRows(329, 217, 223), std::vector<int>{});
    EXPECT_EQ(at(329, 220), clBlack);

    RecordingPicture dense(665, 441);
    GraphCounter n;
    // 2001 whole numbers share 665 columns, 0.332 pixels apart, so the ticks must merge into an
    // unbroken band.
    const EntryTexts t{"-2.5", "-1000", "1000", "-10", "10"};
    drawGraph(std::get<PlotInput>(validate(t)), t, dense, n);
    for (int x = 0; x < 665; ++x) ASSERT_NE(dense.raster().pixel(x, 217), clWhite) << x;
}

TEST_F(GraphDrawing, HugeLimitsDrawWithoutFault) {
    // Between -9e18 and 9e18 lie about 1.8e19 whole numbers, so visiting them one by one would
    // never end in practice. 9e18 is still below 2^63, about 9.22e18. In the first case the curve
    // begins 5.5e11 pixels below the centre, beyond 32-bit coordinates.
    const EntryTexts cases[] = {{"-2.5", "-1e9", "1e9", "-1e9", "1e9"},
                                {"-1e-18", "-9e18", "9e18", "-9e18", "9e18"}};
    for (const EntryTexts& t : cases) {
        SCOPED_TRACE(t.xMax);
        RecordingPicture p(665, 441);
        GraphCounter n;
        EXPECT_NO_THROW(drawGraph(std::get<PlotInput>(validate(t)), t, p, n));
        for (int x = 0; x < 665; ++x) ASSERT_NE(p.raster().pixel(x, 217), clWhite) << x;
        for (int y = 0; y < 441; ++y) ASSERT_NE(p.raster().pixel(329, y), clWhite) << y;
    }
}

TEST_F(GraphDrawing, FaultsEndTheDrawingWhereItStands) {
    // A fault while the curve is computed leaves no curve and the pen at width 3; a fault at the
    // ticks comes after the curve, with the pen back at 1. For a = 1e4932 the product with 25
    // exceeds the largest long double. For a = 1e17 the value 2.5e18 is finite, but times 22
    // pixels it is 5.5e19, too large for 64 bits. Limits of 1e19 allow the curve but do not fit a
    // 64-bit whole number.
    const struct {
        EntryTexts texts;
        FaultKind kind;
        bool curveDrawn;
        int penWidthAfter;
    } cases[] = {
        {{"-2.5", "-1e5120", "1e5120", "-10", "10"}, FaultKind::InvalidOperation, false, 3},
        {{"1e4932", "-5", "5", "-10", "10"}, FaultKind::Overflow, false, 3},
        {{"-1e5120", "-5", "5", "-10", "10"}, FaultKind::InvalidOperation, false, 3},
        {{"1e17", "-5", "5", "-10", "10"}, FaultKind::InvalidOperation, false, 3},
        {{"-2.5", "-1e19", "1e19", "-1e40", "1e40"}, FaultKind::InvalidOperation, true, 1},
        {{"-2.5", "-5", "5", "-1e19", "1e19"}, FaultKind::InvalidOperation, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts.a + " " + c.texts.xMax + " " + c.texts.yMax);
        RecordingPicture p(665, 441);
        GraphCounter n;
        // Starting at 4 makes yellow the drawing colour, and the 5 expected below shows that a
        // drawing cut short by a fault is counted as well.
        n.set(4);
        try {
            drawGraph(std::get<PlotInput>(validate(c.texts)), c.texts, p, n);
            ADD_FAILURE() << "no fault";
        } catch (const FloatingPointFault& f) {
            EXPECT_EQ(f.kind(), c.kind);
        }
        EXPECT_EQ(n.value(), 5);
        EXPECT_EQ(p.raster().pixel(10, 220), clYellow);  // labels and axes are drawn
        EXPECT_EQ(p.raster().pixel(332, 10), clYellow);
        EXPECT_EQ(p.raster().penWidth(), c.penWidthAfter);
        // Row 220 is left out because the x axis has the same yellow. In the last case the curve
        // is squeezed onto that row, and it is the 3-pixel stroke, showing on rows 219 and 221,
        // that gives it away.
        int curvePixels = 0;
        for (int y = 0; y < 441; ++y)
            for (const int x : {0, 1, 100}) curvePixels += p.raster().pixel(x, y) == clYellow && y != 220;
        EXPECT_EQ(curvePixels > 0, c.curveDrawn);
        EXPECT_EQ(p.raster().pixel(10, 217), clWhite);  // never any x ticks
        EXPECT_EQ(p.raster().pixel(329, 0), clWhite);   // nor y ticks
    }
}

TEST_F(GraphDrawing, AfterAFaultInTheCurveTheNextAxesAreThreePixelsWide) {
    // The fault leaves the pen at 3, and the surface keeps it. The next drawing lays its axes
    // before it sets a width, so they come out three pixels wide; its own curve then ends by
    // restoring 1. The axes are red because the faulted drawing used up black.
    ASSERT_EQ(draw({"1e4932", "-5", "5", "-10", "10"}), FaultKind::Overflow);
    ASSERT_FALSE(draw(kDesign));
    for (const int y : {219, 220, 221}) EXPECT_EQ(at(100, y), clRed) << y;
    EXPECT_EQ(picture.raster().penWidth(), 1);
}

TEST_F(GraphDrawing, BoundedTicksGiveTheSamePixelsAsEveryTick) {
    // Far more whole numbers than pixels, yet few enough that the loops below can still draw a
    // tick for each one.
    const EntryTexts t{"-2.5", "-1e5", "1e5", "-3e6", "3e6"};
    ASSERT_FALSE(draw(t));
    // Replay everything up to the ticks, then draw every tick one by one.
    RasterCanvas reference(665, 441, kWindowText);
    std::size_t i = 0;
    // The curve sets the width to 3 and then back to 1. The loop stops once the second change has
    // itself been replayed, so the reference has the pen's colour and width with which the ticks
    // were drawn.
    for (int widthChanges = 0; widthChanges < 2; ++i) {
        RecordingPicture::replay(picture.calls[i], reference);
        widthChanges += picture.calls[i].op == Call::PenWidth;
    }
    const PlotInput in = std::get<PlotInput>(validate(t));
    RasterCanvas& c = reference;
    // One step is 664 / 200000 = 0.00332 pixels and truncation goes towards zero, so k from -301
    // to 301 all fall on column 332, while 302 gives 1.003 and column 333. A shortcut that skips
    // ticks has to reproduce this wider middle.
    for (std::int64_t k = -100000; k <= 100000; ++k) {
        const std::int64_t dx = truncToInt64(Extended::fromInt(k * 664) / (in.xMax - in.xMin));
        c.moveTo(332 + dx, 217);
        c.lineTo(332 + dx, 223);
    }
    // Here k * 440 reaches 1.32e9 and the ends land exactly on rows 0 and 440, as 3000000 * 440 /
    // 6000000 = 220.
    for (std::int64_t k = -3000000; k <= 3000000; ++k) {
        const std::int64_t dy = truncToInt64(Extended::fromInt(k * 440) / (in.yMax - in.yMin));
        c.moveTo(329, 220 - dy);
        c.lineTo(335, 220 - dy);
    }
    for (int y = 0; y < 441; ++y)
        for (int x = 0; x < 665; ++x) ASSERT_EQ(picture.raster().pixel(x, y), c.pixel(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace lomivka
