// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

#include "Canvas.h"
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

// The curve's row at a column, before rounding: x runs from Xmin at column 0 to Xmax at column
// w - 1, and Ymax maps to row 0, Ymin to row h - 1. Columns between whole ones give the points
// between the screen's.
Extended curveRow(const PlotInput& input, Extended column, int w, int h);

// How far a drawing got: a fault ends it in one of its steps.
enum class DrawingStep { Labels, Axes, Curve, XTicks, YTicks, Done };
struct DrawingProgress {
    DrawingStep step = DrawingStep::Labels;  // the step under way, or Done
    int curveColumns = 0;                    // the columns of the curve placed so far
};

// Draws one graph over what the target holds and advances the counter; the limit texts
// become the labels as typed. A floating-point fault ends the drawing where it stands (what
// was drawn stays) and propagates; progress, when given, tells how far it got.
void DrawGraph(const PlotInput& input, const EntryTexts& texts, DrawingTarget& target, GraphCounter& counter,
               DrawingProgress* progress = nullptr);

}  // namespace lomivka
