// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "engine/GraphDrawing.h"
#include "platform/LineRaster.h"
#include "platform/RasterCanvas.h"

namespace lomivka {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// Checks which pixels the software canvas inks for lines, filled rectangles and text, by reading
// the surface back and comparing sets of coordinates. Line cases go through drawLine, which draws
// one segment on a fresh surface, and colouredPixels, which collects what is no longer white,
// relative to an optional origin. White stands for untouched, so a test has to ink in another
// colour to see anything. Expected sets are built by hand, cropped from a larger surface or
// painted with fillRect. The LineRaster case needs no canvas and compares two integer widths of
// the same walk.
Pixels colouredPixels(const RasterCanvas& c, int left = 0, int top = 0) {
    Pixels out;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.pixel(x, y) != clWhite) out.insert({x - left, y - top});
    return out;
}

// Draws with the canvas's initial black pen; the clBlack given to the constructor is the text
// colour. The pen has to end at the requested point even when that lies off the surface, so its
// position must be kept unclipped.
Pixels drawLine(Coord x0, Coord y0, Coord x1, Coord y1, int penWidth, int w = 21, int h = 21) {
    RasterCanvas c(w, h, clBlack);
    c.setPenWidth(penWidth);
    c.moveTo(x0, y0);
    c.lineTo(x1, y1);
    EXPECT_EQ(c.penX(), x1);
    EXPECT_EQ(c.penY(), y1);
    return colouredPixels(c);
}

// From (0,0) to (5,2) the line climbs 0.4 rows per column: 0.4, 0.8, 1.2 and 1.6 round to rows 0,
// 1, 1 and 2, and the end at column 5 is not inked.
TEST(RasterCanvas, ThinLinesLeaveOutTheEndPointInAllOctants) {
    // First octant, no half-way steps, so every mirror image is exact.
    const Pixels firstOctant{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}};
    for (const bool swap : {false, true})
        for (const int sx : {1, -1})
            for (const int sy : {1, -1}) {
                // Turns a first-octant offset into a point around the centre (10,10): swap
                // exchanges the axes, sx and sy mirror them. Offsets reach 5 at most, so the
                // results stay within 5 to 15 on the 21-pixel surface.
                const auto map = [&](int a, int b) {
                    return swap ? std::pair{10 + sx * b, 10 + sy * a} : std::pair{10 + sx * a, 10 + sy * b};
                };
                Pixels expected;
                for (const auto& [a, b] : firstOctant) expected.insert(map(a, b));
                const auto [ex, ey] = map(5, 2);
                SCOPED_TRACE(testing::Message() << "to " << ex << "," << ey);
                EXPECT_EQ(drawLine(10, 10, ex, ey, 1), expected);
            }
    EXPECT_EQ(drawLine(3, 4, 7, 4, 1), (Pixels{{3, 4}, {4, 4}, {5, 4}, {6, 4}}));
    EXPECT_EQ(drawLine(3, 4, 3, 1, 1), (Pixels{{3, 4}, {3, 3}, {3, 2}}));
    EXPECT_EQ(drawLine(3, 3, 6, 6, 1), (Pixels{{3, 3}, {4, 4}, {5, 5}}));
    // With no length, the start is also the left-out end, so a thin pen inks nothing. A thick pen
    // still stamps its square, as the next test shows.
    EXPECT_EQ(drawLine(5, 5, 5, 5, 1), Pixels{});
}

// Unlike the thin pen, a thick one also covers the end point: from column 5 to 10 with width 3 the
// bar spans columns 4 to 11. That makes the result the same in both directions.
TEST(RasterCanvas, ThickPenDrawsStrokesThreePixelsWideWithSquareEnds) {
    Pixels bar;
    for (int x = 4; x <= 11; ++x)
        for (int y = 4; y <= 6; ++y) bar.insert({x, y});
    EXPECT_EQ(drawLine(5, 5, 10, 5, 3), bar);
    EXPECT_EQ(drawLine(10, 5, 5, 5, 3), bar);
    Pixels dot;
    for (int x = 6; x <= 8; ++x)
        for (int y = 2; y <= 4; ++y) dot.insert({x, y});
    EXPECT_EQ(drawLine(7, 3, 7, 3, 3), dot);
    // Clipped at the border without losing the part inside.
    EXPECT_EQ(drawLine(0, 0, 0, 0, 3, 5, 5), (Pixels{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    // The widths of scaled screens: a square of the pen's width, one more pixel after the
    // centre than before it where the width is even.
    const struct {
        int width, before, after;
    } widths[] = {{2, 0, 1}, {4, 1, 2}, {5, 2, 2}, {6, 2, 3}};
    for (const auto& p : widths) {
        Pixels wide;
        // For width 4 the square reaches 1 before and 2 after its centre, so the bar covers
        // columns 4 to 12 and rows 4 to 7.
        for (int x = 5 - p.before; x <= 10 + p.after; ++x)
            for (int y = 5 - p.before; y <= 5 + p.after; ++y) wide.insert({x, y});
        EXPECT_EQ(drawLine(5, 5, 10, 5, p.width, 20, 20), wide) << "width " << p.width;
    }
    // At the border too.
    EXPECT_EQ(drawLine(4, 4, 4, 4, 6, 5, 5).size(), 9u);  // columns and rows 2 to 4
}

// Clipping must not move the places where a line steps to the next row or column. The reference is
// the same segment drawn where it fits entirely, then cropped to the small window.
TEST(RasterCanvas, FarAwaySegmentsMatchTheSameSegmentOnALargeSurface) {
    const int w = 40, h = 30, off = 1000;
    const struct { Coord x0, y0, x1, y1; } segments[] = {
        {-700, -300, 900, 500}, {25, -900, 10, 950}, {-500, 15, 600, 16},
        {900, 900, -800, -850}, {-3, 900, 44, -900}, {39, -1, -1, 29},
    };
    for (const auto& s : segments)
        for (const int pen : {1, 3}) {
            SCOPED_TRACE(testing::Message() << s.x0 << "," << s.y0 << " - " << s.x1 << "," << s.y1 << " pen " << pen);
            RasterCanvas large(2 * off, 2 * off, clBlack);
            large.setPenWidth(pen);
            // Coordinates between -900 and 950 become 100 to 1950 on the 2000-pixel surface, so
            // even the three-pixel pen is not clipped here. Passing off to colouredPixels undoes
            // the shift.
            large.moveTo(s.x0 + off, s.y0 + off);
            large.lineTo(s.x1 + off, s.y1 + off);
            Pixels window;
            for (const auto& [x, y] : colouredPixels(large, off, off))
                if (x >= 0 && x < w && y >= 0 && y < h) window.insert({x, y});
            EXPECT_EQ(drawLine(s.x0, s.y0, s.x1, s.y1, pen, w, h), window);
        }
}

TEST(RasterCanvas, SixtyFourBitEndPointsAreClippedExactly) {
    constexpr Coord big = Coord{1} << 62;
    // The distance from lo to hi is 2^64 - 1, which a signed 64-bit difference cannot hold.
    constexpr Coord lo = std::numeric_limits<Coord>::min(), hi = std::numeric_limits<Coord>::max();
    Pixels column6, row3, diagonal;
    for (int i = 0; i < 21; ++i) {
        column6.insert({6, i});
        row3.insert({i, 3});
        diagonal.insert({i, i});
    }
    // One column across 2^63 rows: the step to column 6 falls exactly at row 0.
    EXPECT_EQ(drawLine(5, -big, 6, big, 1), column6);
    EXPECT_EQ(drawLine(-big, 3, big, 3, 1), row3);
    EXPECT_EQ(drawLine(lo, lo, hi, hi, 1), diagonal);
    // A three-pixel pen at column hi reaches one column further than Coord can represent. That sum
    // must not wrap round and bring ink onto the surface.
    EXPECT_EQ(drawLine(hi, lo, hi, hi, 3), Pixels{});
}

// Short lines walk in 64 bits, others in 128: both widths plot the same pixels wherever the
// narrow one may be used, up to its limit.
TEST(LineRaster, SixtyFourBitWalkPlotsWhatTheWideOneDoes) {
    using namespace line_detail;
    // 2^30 - 1 is the largest coordinate magnitude tried with the narrow walk; the two checks at
    // the end of the test show that 2^30 is refused in either sign.
    constexpr std::int64_t edge = (std::int64_t{1} << 30) - 1;
    // The third clip touches that limit itself. Only the diagonal from -edge to edge enters it;
    // for the other lines both walks must agree on plotting nothing.
    const ClipRect clips[] = {{0, 0, 664, 440}, {-2, -2, 666, 442}, {edge - 700, edge - 500, edge, edge}};
    const struct { std::int64_t x0, y0, x1, y1; } lines[] = {
        {0, 220, 664, 220}, {332, 0, 332, 440}, {5, 7, 6, 400}, {-edge, -edge, edge, edge}, {edge, 3, -edge, 4},
        {-edge, 440, 664, -edge}, {100, -edge, 101, edge}, {-7, 1000, 900, -333}, {7, 7, 7, 7}, {664, 0, 0, 440},
    };
    for (const ClipRect& clip : clips)
        for (const auto& l : lines)
            for (const bool includeEnd : {false, true}) {
                SCOPED_TRACE(testing::Message() << l.x0 << "," << l.y0 << " - " << l.x1 << "," << l.y1 << " clip "
                                                << clip.right << (includeEnd ? " with end" : ""));
                // Checked before walking, because the 64-bit line is only valid for inputs this
                // function accepts.
                ASSERT_TRUE(walksIn64Bits(l.x0, l.y0, l.x1, l.y1, clip));
                std::vector<std::pair<std::int64_t, std::int64_t>> narrow, wide;
                auto toNarrow = [&](std::int64_t x, std::int64_t y) { narrow.emplace_back(x, y); };
                auto toWide = [&](std::int64_t x, std::int64_t y) { wide.emplace_back(x, y); };
                walkLine(Line<std::int64_t, std::uint64_t>(l.x0, l.y0, l.x1, l.y1, includeEnd, clip), toNarrow);
                walkLine(Line<Int128, UInt128>(l.x0, l.y0, l.x1, l.y1, includeEnd, clip), toWide);
                // These are vectors rather than sets, so the order of the pixels and any repeats
                // have to match too.
                EXPECT_EQ(narrow, wide);
            }
    EXPECT_FALSE(walksIn64Bits(0, 0, edge + 1, 0, clips[0]));
    EXPECT_FALSE(walksIn64Bits(0, -edge - 1, 0, 0, clips[0]));
}

// What the scene keeps of an axis or a tick, its inked centre pixels under the pen's square, is
// what the raster's calls for it ink, at every pen width and length and at the surface's edges.
TEST(RasterCanvas, InkedPixelsOfAStrokeAreWhatItsCallsInk) {
    using Part = StrokeStep::Part;
    // Includes strokes with no length, running backwards off the surface, on its last column and
    // just outside at column -1, where a thick pen can still reach column 0.
    const StrokeStep strokes[] = {
        {Part::Axis, 0, 10, 20, 10}, {Part::Axis, 10, 0, 10, 20}, {Part::Axis, 3, 4, 3, 4},  // a one-pixel surface's
        {Part::Axis, 0, 5, -1, 5},   {Part::Tick, 7, 7, 7, 13},   {Part::Tick, 4, 9, 10, 9},
        {Part::Tick, 20, 0, 20, 6},  {Part::Tick, -1, 3, -1, 9},  {Part::Tick, 2, 0, 8, 0},
    };
    for (const int width : {1, 2, 3, 5})
        for (const StrokeStep& s : strokes) {
            SCOPED_TRACE(testing::Message() << "pen " << width << ", " << s.x0 << "," << s.y0 << " to " << s.x1 << "," << s.y1);
            RasterCanvas drawn(21, 21, clBlack);
            drawn.setPenWidth(width);
            carryOut(s, drawn);
            RasterCanvas stamped(21, 21, clBlack);
            // No run means the stroke inks nothing, so the stamped canvas stays white and the
            // drawn one must as well.
            if (const auto run = inkedPixels(s, width)) {
                const StampReach r = stampReach(width);
                stamped.setBrushColour(clBlack);
                // The extra 1 is needed because fillRect leaves out its right and bottom edges.
                // With a three-pixel pen the reach is -1 to 1, so a horizontal run at row 9 fills
                // from row 8 up to, but not including, row 11.
                stamped.fillRect(run->x0 + r.low, run->y0 + r.low, run->x1 + r.high + 1, run->y1 + r.high + 1);
            }
            EXPECT_EQ(colouredPixels(drawn), colouredPixels(stamped));
        }
}

TEST(RasterCanvas, FillIsClippedToTheSurface) {
    RasterCanvas c(10, 8, clBlack);
    c.setBrushColour(clRed);
    c.fillRect(-5, -5, 3, 1000);
    c.fillRect(7, 2, 5, 6);  // empty: right before left
    Pixels expected;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 8; ++y) expected.insert({x, y});
    EXPECT_EQ(colouredPixels(c), expected);
    // The width of this rectangle does not fit in Coord, so the edges must be clipped before any
    // size is computed from them. Pixel (9,7) is the last one of the 10 by 8 surface.
    c.fillRect(std::numeric_limits<Coord>::min(), 0, std::numeric_limits<Coord>::max(), 8);
    EXPECT_EQ(c.pixel(9, 7), clRed);
}

TEST(RasterCanvas, StartsWithTheDesignedStateAndWritesTextInItsCell) {
    // A colour unlike the black pen and white brush, so that a mix-up of the three initial colours
    // would show.
    const Colour windowText{1, 2, 3};
    RasterCanvas c(100, 40, windowText);
    EXPECT_EQ(c.penColour(), clBlack);
    EXPECT_EQ(c.penWidth(), 1);
    EXPECT_EQ(c.brushColour(), clWhite);
    EXPECT_EQ(c.fontSize(), 8);
    EXPECT_EQ(c.fontColour(), windowText);
    EXPECT_TRUE(colouredPixels(c).empty());

    c.setFontSize(10);
    c.setBrushColour(clYellow);
    // The brush fills the text's cell behind the glyphs, and the pen moves to the cell's right
    // edge while its row stays at the top.
    c.textOut(10, 5, "-10");
    const int right = static_cast<int>(c.penX());
    EXPECT_GT(right, 10 + 10);  // three glyphs
    EXPECT_EQ(c.penY(), 5);
    int glyphPixels = 0;
    for (const auto& [x, y] : colouredPixels(c)) {
        EXPECT_TRUE(x >= 10 && x < right && y >= 5 && y < 5 + 20) << x << "," << y;
        const Colour p = c.pixel(x, y);
        EXPECT_TRUE(p == clYellow || p == windowText) << x << "," << y;  // no antialiasing
        glyphPixels += p == windowText;
    }
    EXPECT_GT(glyphPixels, 10);
    EXPECT_EQ(c.pixel(10, 5), clYellow);
    // The sizes follow points times 96/72 times ratio, rounded once at the end: 10 points at 1.25
    // is 16.67, so 17. Rounding to 13 first and scaling afterwards would give 16.
    const struct {
        int points;
        qreal ratio;
        int pixels;
    } sizes[] = {{10, 1.0, 13}, {8, 1.0, 11}, {10, 1.25, 17}, {10, 1.5, 20}, {10, 2.0, 27}, {8, 2.0, 21}};
    for (const auto& s : sizes) EXPECT_EQ(pointsToPixels(s.points, s.ratio), s.pixels) << s.points << " pt at " << s.ratio;
}

}  // namespace
}  // namespace lomivka
