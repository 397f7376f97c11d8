// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphDrawing.h"

#include <algorithm>
#include <cmath>

#include "Overloaded.h"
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

namespace {

// Hands each step to the canvas, then to the listener.
class Steps {
public:
    Steps(Canvas& canvas, StepListener* listener) : canvas_(canvas), listener_(listener) {}
    void operator()(const GraphStep& step) {
        carryOut(step, canvas_);
        if (listener_) listener_->stepTaken(step);
    }

private:
    Canvas& canvas_;
    StepListener* listener_;
};

void drawCurve(Steps& take, const PlotInput& in, const GraphLayout& g) {
    const SurfaceGeometry surface(in, g.w, g.h);
    for (int i = 0; i < g.w; ++i) take(CurveColumnStep{i, roundToInt64(surface.rowAtColumn(Extended::fromInt(i)))});
}

void drawXTicks(Steps& take, const PlotInput& in, const GraphLayout& g) {
    const Coord half = g.tickHalfLength();
    for (const std::int64_t dx : tickOffsets(in.xMin, in.xMax, g.w))
        take(StrokeStep{StrokeStep::Part::Tick, g.cx + dx, g.cy - half, g.cx + dx, g.cy + half});
}

void drawYTicks(Steps& take, const PlotInput& in, const GraphLayout& g) {
    const Coord half = g.tickHalfLength();
    for (const std::int64_t dy : tickOffsets(in.yMin, in.yMax, g.h))
        take(StrokeStep{StrokeStep::Part::Tick, g.cx - half, g.cy - dy, g.cx + half, g.cy - dy});
}

}  // namespace

void carryOut(const GraphStep& step, Canvas& c) {
    std::visit(Overloaded{
                   [&c](const PenColourStep& s) { c.setPenColour(s.colour); },
                   [&c](const PenWidthStep& s) { c.setPenWidth(s.width); },
                   [&c](const FontSizeStep& s) { c.setFontSize(s.points); },
                   [&c](const FontColourStep& s) { c.setFontColour(s.colour); },
                   [&c](const LabelStep& s) { c.textOut(s.label.x, s.label.y, s.label.text); },
                   [&c](const StrokeStep& s) {
                       c.moveTo(s.x0, s.y0);
                       if (s.part == StrokeStep::Part::Tick) {
                           c.lineTo(s.x1, s.y1);
                           return;
                       }
                       // An axis is one call a pixel, the first from where it starts to itself.
                       const Coord dx = s.x1 > s.x0 ? 1 : 0, dy = s.y1 > s.y0 ? 1 : 0;
                       for (Coord x = s.x0, y = s.y0; x <= s.x1 && y <= s.y1; x += dx, y += dy) {
                           c.lineTo(x, y);
                           if (dx == 0 && dy == 0) break;
                       }
                   },
                   [&c](const CurveColumnStep& s) {
                       if (s.column == 0)
                           c.moveTo(0, s.row);
                       else
                           c.lineTo(s.column, s.row);
                   },
                   [](const ReachedStep&) {},
               },
               step);
}

std::optional<PixelRun> inkedPixels(const StrokeStep& s, int penWidth) {
    // Strokes run right or down; a thin pen stops a pixel short of the end.
    const Coord cut = penWidth > 1 ? 0 : 1;
    const bool across = s.y0 == s.y1;
    const Coord last = (across ? s.x1 : s.y1) - cut;
    if (last < (across ? s.x0 : s.y0)) return std::nullopt;
    return across ? PixelRun{s.x0, s.y0, last, s.y1} : PixelRun{s.x0, s.y0, s.x1, last};
}

void drawGraph(const PlotInput& input, const EntryTexts& texts, DrawingTarget& target, GraphCounter& counter,
               StepListener* listener) {
    const GraphLayout g(target.pixelWidth(), target.pixelHeight(), target.pixelScale());
    target.makeVisible();
    Steps take(target.canvas(), listener);

    take(ReachedStep{DrawingStep::Labels});
    take(FontSizeStep{kLabelFontPoints});
    const auto labels = g.labels(texts);
    for (std::size_t i = 0; i < labels.size(); ++i) take(LabelStep{i, labels[i]});
    take(PenColourStep{counter.penColour()});
    counter.advance();
    // Labels written from now on are black; this drawing's were written in whatever colour the
    // surface held, the system's text colour on a new surface. (The canvas draws solid lines
    // only, so the pen's style needs no setting.)
    take(FontColourStep{clBlack});

    // The axes take the pen as the last drawing left it: after a fault in its curve, the wide one.
    take(ReachedStep{DrawingStep::Axes});
    take(StrokeStep{StrokeStep::Part::Axis, 0, g.cy, g.w - 1, g.cy});
    take(StrokeStep{StrokeStep::Part::Axis, g.cx, 0, g.cx, g.h - 1});
    take(PenWidthStep{g.curvePen()});
    take(ReachedStep{DrawingStep::Curve});
    drawCurve(take, input, g);
    take(PenWidthStep{g.thinPen()});
    take(ReachedStep{DrawingStep::XTicks});
    drawXTicks(take, input, g);
    take(ReachedStep{DrawingStep::YTicks});
    drawYTicks(take, input, g);
    take(ReachedStep{DrawingStep::Done});
}

}  // namespace lomivka
