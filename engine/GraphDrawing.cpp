#include "GraphDrawing.h"

#include "TickPlan.h"

namespace lomivka {

namespace {

constexpr int kLabelFontPoints = 10;
constexpr int kCurvePenWidth = 3;
constexpr int kTickHalfLength = 3;

void writeLabels(Canvas& c, const EntryTexts& t, Coord w, Coord h, Coord cx, Coord cy) {
    c.textOut(5, cy + 5, t.xMin);
    c.textOut(w - 14, cy + 5, t.xMax);
    c.textOut(cx + 10, h - 18, t.yMin);
    c.textOut(cx + 10, 2, t.yMax);
    c.textOut(cx + 5, cy + 5, "0");
    c.textOut(w - 14, cy - 18, "x");
    c.textOut(cx - 10, 1, "y");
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

void drawXTicks(Canvas& c, const PlotInput& in, int w, Coord cx, Coord cy) {
    for (const std::int64_t dx : tickOffsets(in.xMin, in.xMax, w)) {
        c.moveTo(cx + dx, cy - kTickHalfLength);
        c.lineTo(cx + dx, cy + kTickHalfLength);
    }
}

void drawYTicks(Canvas& c, const PlotInput& in, int h, Coord cx, Coord cy) {
    for (const std::int64_t dy : tickOffsets(in.yMin, in.yMax, h)) {
        c.moveTo(cx - kTickHalfLength, cy - dy);
        c.lineTo(cx + kTickHalfLength, cy - dy);
    }
}

}  // namespace

Color penColorFor(std::int32_t graphCounter) {
    switch (graphCounter) {
        case 0: return clBlack;
        case 1: return clRed;
        case 2: return clGreen;
        case 3: return clBlue;
        case 4: return clYellow;
        case 5: return clGray;
        case 6: return clPurple;
        case 7: return clMaroon;
        case 8: return clFuchsia;
        default: return clBlack;
    }
}

void advanceGraphCounter(std::int32_t& graphCounter) {
    graphCounter = static_cast<std::int32_t>(static_cast<std::uint32_t>(graphCounter) + 1u);
}

void DrawGraph(const PlotInput& input, const EntryTexts& texts, Picture& picture,
               std::int32_t& graphCounter) {
    const int w = picture.pixelWidth();
    const int h = picture.pixelHeight();
    picture.makeVisible();
    Canvas& c = picture.canvas();
    const Coord cx = w / 2;
    const Coord cy = h / 2;

    c.setFontSize(kLabelFontPoints);
    writeLabels(c, texts, w, h, cx, cy);
    c.setPenColor(penColorFor(graphCounter));
    advanceGraphCounter(graphCounter);
    c.setFontColor(clBlack);  // the pen is always solid

    drawAxes(c, w, h, cx, cy);
    c.setPenWidth(kCurvePenWidth);
    drawCurve(c, input, w, h);
    c.setPenWidth(1);
    drawXTicks(c, input, w, cx, cy);
    drawYTicks(c, input, h, cx, cy);
}

}  // namespace lomivka
