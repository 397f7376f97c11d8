// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>

#include "Canvas.h"
#include "CurveGeometry.h"
#include "GraphCounter.h"
#include "Validation.h"

namespace lomivka {

// Where the parts of a graph lie on a surface of w × h pixels: what the raster draws and what
// every other rendering of the same graph places, from one set of numbers.
struct GraphLayout {
    GraphLayout(int width, int height, double pixelScale) : w(width), h(height), cx(width / 2), cy(height / 2), scale(pixelScale) {}

    // A length designed in pixels at 96 dots per inch, in the surface's pixels: on a scaled
    // screen labels, pens and ticks keep their designed look. At scale 1 it is the designed number.
    Coord length(int designed) const;
    int thinPen() const { return static_cast<int>(length(1)); }
    int curvePen() const { return static_cast<int>(length(3)); }
    Coord tickHalfLength() const { return length(3); }

    struct Label {
        Coord x, y;  // the text cell's top-left corner
        std::string_view text;
    };
    // The limit labels and the axis letters, in the order they are written.
    std::array<Label, 7> labels(const EntryTexts& texts) const;

    int w, h;
    Coord cx, cy;
    double scale;
};

inline constexpr int kLabelFontPoints = 10;

// How far a drawing got: a fault ends it in one of its steps.
enum class DrawingStep { Labels, Axes, Curve, XTicks, YTicks, Done };
struct DrawingProgress {
    DrawingStep step = DrawingStep::Labels;  // the step under way, or Done
};

// The steps a graph is drawn in, in order, as DrawGraph says them. The target's canvas carries
// each out with its line and text calls, and the target hears of each once it is done: a scene
// keeps them, so that every other output replays the same drawing.
struct PenColourStep {
    Colour colour;
};
struct PenWidthStep {
    int width;
};
struct FontSizeStep {
    int points;
};
struct FontColourStep {
    Colour colour;
};
// A limit label or axis letter (index in GraphLayout::labels), its cell's top-left corner given.
struct LabelStep {
    std::size_t index;
    GraphLayout::Label label;
};
// An axis-parallel line from (x0, y0) to (x1, y1): an axis, drawn with a line call at every
// pixel along it, or a tick, drawn with one call.
struct StrokeStep {
    enum class Part { Axis, Tick };
    Part part;
    Coord x0, y0, x1, y1;
};
// The curve reached a column at a row; its first column is moved to, every later one drawn to.
struct CurveColumnStep {
    int column;
    Coord row;
};
// The drawing begins a step (Done: it has ended whole).
struct ReachedStep {
    DrawingStep step;
};
using GraphStep = std::variant<PenColourStep, PenWidthStep, FontSizeStep, FontColourStep, LabelStep, StrokeStep,
                               CurveColumnStep, ReachedStep>;

// Carries a step out with the canvas's calls.
void carryOut(const GraphStep& step, Canvas& canvas);

// The centre pixels a stroke inks with a pen this wide, both ends included, or none: a pen
// one pixel wide leaves each line call's end point out, a wider one not.
struct PixelRun {
    Coord x0, y0, x1, y1;
};
std::optional<PixelRun> inkedPixels(const StrokeStep& stroke, int penWidth);

// Hears of each step of a drawing once the canvas has carried it out.
class StepListener {
public:
    virtual ~StepListener() = default;
    virtual void stepTaken(const GraphStep& step) = 0;
};

// Draws one graph over what the target holds and advances the counter; the limit texts
// become the labels as typed. A floating-point fault ends the drawing where it stands (what
// was drawn stays, and the listener has heard every step taken) and propagates.
void drawGraph(const PlotInput& input, const EntryTexts& texts, DrawingTarget& target, GraphCounter& counter,
               StepListener* listener = nullptr);

}  // namespace lomivka
