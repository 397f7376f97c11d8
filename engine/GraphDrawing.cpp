// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphDrawing.h"

#include <algorithm>
#include <cmath>

#include "TickPlan.h"

namespace lomivka {

Coord GraphLayout::length(int designed) const {
    return std::max<Coord>(1, static_cast<Coord>(std::lround(designed * scale)));
}

std::array<GraphLayout::Label, 7> GraphLayout::labels(const EntryTexts& t) const {
    const auto px = [this](int designed) { return length(designed); };
    return {{{px(5), cy + px(5), t.xMin},
             {w - px(14), cy + px(5), t.xMax},
             {cx + px(10), h - px(18), t.yMin},
             {cx + px(10), px(2), t.yMax},
             {cx + px(5), cy + px(5), "0"},
             {w - px(14), cy - px(18), "x"},
             {cx - px(10), px(1), "y"}}};
}

Extended curveRow(const PlotInput& in, Extended column, int w, int h) {
    const Extended x = (column * (in.xMax - in.xMin)) / Extended::fromInt(w - 1) + in.xMin;
    const Extended y = (in.a * x) * x;
    return (Extended(1.0L) - (y - in.yMin) / (in.yMax - in.yMin)) * Extended::fromInt(h - 1);
}

namespace {

void drawAxes(Canvas& c, const GraphLayout& g) {
    c.moveTo(0, g.cy);
    for (Coord i = 0; i < g.w; ++i) c.lineTo(i, g.cy);
    c.moveTo(g.cx, 0);
    for (Coord j = 0; j < g.h; ++j) c.lineTo(g.cx, j);
}

void drawCurve(Canvas& c, const PlotInput& in, const GraphLayout& g, DrawingProgress& progress) {
    for (int i = 0; i < g.w; ++i) {
        const Coord py = roundToInt64(curveRow(in, Extended::fromInt(i), g.w, g.h));
        if (i == 0)
            c.moveTo(0, py);
        else
            c.lineTo(i, py);
        progress.curveColumns = i + 1;
    }
}

void drawXTicks(Canvas& c, const PlotInput& in, const GraphLayout& g) {
    const Coord half = g.tickHalfLength();
    for (const std::int64_t dx : tickOffsets(in.xMin, in.xMax, g.w)) {
        c.moveTo(g.cx + dx, g.cy - half);
        c.lineTo(g.cx + dx, g.cy + half);
    }
}

void drawYTicks(Canvas& c, const PlotInput& in, const GraphLayout& g) {
    const Coord half = g.tickHalfLength();
    for (const std::int64_t dy : tickOffsets(in.yMin, in.yMax, g.h)) {
        c.moveTo(g.cx - half, g.cy - dy);
        c.lineTo(g.cx + half, g.cy - dy);
    }
}

}  // namespace

void DrawGraph(const PlotInput& input, const EntryTexts& texts, DrawingTarget& target, GraphCounter& counter,
               DrawingProgress* progress) {
    DrawingProgress ignored;
    DrawingProgress& reached = progress ? *progress : ignored;
    const GraphLayout g(target.pixelWidth(), target.pixelHeight(), target.pixelScale());
    target.makeVisible();
    Canvas& c = target.canvas();

    reached.step = DrawingStep::Labels;
    c.setFontSize(kLabelFontPoints);
    for (const GraphLayout::Label& label : g.labels(texts)) c.textOut(label.x, label.y, label.text);
    c.setPenColor(counter.penColour());
    counter.advance();
    // Labels written from now on are black; this drawing's were written in whatever colour the
    // surface held, the system's text colour on a new surface. (The canvas draws solid lines
    // only, so the pen's style needs no setting.)
    c.setFontColor(clBlack);

    reached.step = DrawingStep::Axes;
    drawAxes(c, g);
    c.setPenWidth(g.curvePen());
    reached.step = DrawingStep::Curve;
    drawCurve(c, input, g, reached);
    c.setPenWidth(g.thinPen());
    reached.step = DrawingStep::XTicks;
    drawXTicks(c, input, g);
    reached.step = DrawingStep::YTicks;
    drawYTicks(c, input, g);
    reached.step = DrawingStep::Done;
}

}  // namespace lomivka
