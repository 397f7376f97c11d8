// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a curve y = a·x² lies: y at x with the checked arithmetic, x and y against a surface's
// columns and rows, and whether a point is inside the picture. The drawing, the smooth curve,
// the trace, the table of values, the sound and the shape words all ask here, so that they
// agree at the picture's edges.

#include <cmath>

#include "Validation.h"

namespace lomivka {

// y = a·x² in the drawing's order, (a·x)·x: a fault propagates.
Extended curveY(Extended a, Extended x);

// How |a|·x² lies against the picture's y limit: within it, on it but for rounding, past it.
enum class Reach { Inside, OnEdge, Beyond };

// The curve against the picture's limits. The limits are symmetric about the origin, as
// validated, so |x| ≤ X and |y| ≤ Y say the whole picture.
class CurveGeometry {
public:
    explicit CurveGeometry(const PlotInput& input);

    Extended yAt(Extended x) const { return curveY(input_.a, x); }
    Reach reachAt(long double x) const;
    // Whether (x, a·x²) lies within the picture. |a|·x² grows with |x| under every rounding,
    // so the largest x that reaches no further than the edge answers for every point.
    bool inside(long double x) const { return std::fabs(x) <= leaving_; }
    // The largest |x| inside: where the curve leaves through the top or bottom edge, or X.
    long double leavingX() const { return leaving_; }
    // Its decimal logarithm, also where that x is too small for the arithmetic to hold exactly.
    long double leavingLog10() const;

private:
    long double findLeaving() const;

    PlotInput input_;
    long double leaving_;
};

// The curve on a surface of w × h pixels: x runs from Xmin at column 0 to Xmax at column w - 1,
// and Ymax maps to row 0, Ymin to row h - 1.
class SurfaceGeometry {
public:
    SurfaceGeometry(const PlotInput& input, int width, int height) : input_(input), w_(width), h_(height) {}

    // The drawing's own forms, checked: a fault where a span overflows, as the drawing has it.
    Extended xAtColumn(Extended column) const;
    Extended rowAtY(Extended y) const;
    Extended rowAtColumn(Extended column) const { return rowAtY(curveY(input_.a, xAtColumn(column))); }

    // Where a point lies, unrounded and never a fault: measured from the symmetric limits, the
    // forms need no span that could overflow.
    long double columnAt(long double x) const { return (x / input_.xMax.value() + 1) / 2 * (w_ - 1); }
    long double rowAt(long double y) const { return (1 - y / input_.yMax.value()) / 2 * (h_ - 1); }
    // How far x moves from one column to the next.
    long double columnWidth() const { return input_.xMax.value() / ((w_ - 1) / 2.0L); }

private:
    PlotInput input_;
    int w_, h_;
};

// The curve's row at a column, before rounding; columns between whole ones give the points
// between the screen's.
Extended curveRow(const PlotInput& input, Extended column, int w, int h);

}  // namespace lomivka
