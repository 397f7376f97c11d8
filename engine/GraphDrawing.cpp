// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphDrawing.h"

#include <algorithm>
#include <cmath>

#include "TickPlan.h"

namespace lomivka {

namespace {

constexpr int kLabelFontPoints = 10;
constexpr int kCurvePenWidth = 3;
constexpr int kTickHalfLength = 3;

// Lengths designed in pixels at 96 dots per inch, in the surface's pixels: on a scaled screen
// labels, pens and ticks keep their designed look instead of shrinking. At scale 1 each is
// exactly its designed number.
struct Lengths {
    double scale;
    Coord operator()(int designed) const {
        return std::max<Coord>(1, static_cast<Coord>(std::lround(designed * scale)));
    }
};

void writeLabels(Canvas& c, const EntryTexts& t, Coord w, Coord h, Coord cx, Coord cy, Lengths px) {
    c.textOut(px(5), cy + px(5), t.xMin);
    c.textOut(w - px(14), cy + px(5), t.xMax);
    c.textOut(cx + px(10), h - px(18), t.yMin);
    c.textOut(cx + px(10), px(2), t.yMax);
    c.textOut(cx + px(5), cy + px(5), "0");
    c.textOut(w - px(14), cy - px(18), "x");
    c.textOut(cx - px(10), px(1), "y");
}

void drawAxes(Canvas& c, Coord w, Coord h, Coord cx, Coord cy) {
    c.moveTo(0, cy);
    for (Coord i = 0; i < w; ++i) c.lineTo(i, cy);
    c.moveTo(cx, 0);
    for (Coord j = 0; j < h; ++j) c.lineTo(cx, j);
}

void drawCurve(Canvas& c, const PlotInput& in, int w, int h) {
    const Extended lastColumn = Extended::fromInt(w - 1);
    const Extended lastRow = Extended::fromInt(h - 1);
    for (int i = 0; i < w; ++i) {
        const Extended x = (Extended::fromInt(i) * (in.xMax - in.xMin)) / lastColumn + in.xMin;
        const Extended y = (in.a * x) * x;
        const Extended v = (Extended(1.0L) - (y - in.yMin) / (in.yMax - in.yMin)) * lastRow;
        const Coord py = roundToInt64(v);
        if (i == 0)
            c.moveTo(0, py);
        else
            c.lineTo(i, py);
    }
}

void drawXTicks(Canvas& c, const PlotInput& in, int w, Coord cx, Coord cy, Coord half) {
    for (const std::int64_t dx : tickOffsets(in.xMin, in.xMax, w)) {
        c.moveTo(cx + dx, cy - half);
        c.lineTo(cx + dx, cy + half);
    }
}

void drawYTicks(Canvas& c, const PlotInput& in, int h, Coord cx, Coord cy, Coord half) {
    for (const std::int64_t dy : tickOffsets(in.yMin, in.yMax, h)) {
        c.moveTo(cx - half, cy - dy);
        c.lineTo(cx + half, cy - dy);
    }
}

}  // namespace

void DrawGraph(const PlotInput& input, const EntryTexts& texts, Picture& picture, GraphCounter& counter) {
    const int w = picture.pixelWidth();
    const int h = picture.pixelHeight();
    picture.makeVisible();
    Canvas& c = picture.canvas();
    const Coord cx = w / 2;
    const Coord cy = h / 2;
    const Lengths px{picture.pixelScale()};

    c.setFontSize(kLabelFontPoints);
    writeLabels(c, texts, w, h, cx, cy, px);
    c.setPenColor(counter.penColour());
    counter.advance();
    c.setFontColor(clBlack);  // the pen is always solid

    drawAxes(c, w, h, cx, cy);
    c.setPenWidth(static_cast<int>(px(kCurvePenWidth)));
    drawCurve(c, input, w, h);
    c.setPenWidth(static_cast<int>(px(1)));
    drawXTicks(c, input, w, cx, cy, px(kTickHalfLength));
    drawYTicks(c, input, h, cx, cy, px(kTickHalfLength));
}

}  // namespace lomivka
