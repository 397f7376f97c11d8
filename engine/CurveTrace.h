// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A point moved along a drawn curve by keys, for reading values off it: by a tenth of the x
// range, by one pixel column, or to where the curve leaves the picture. y is computed from x
// with the same checked arithmetic as the drawing.

#include <optional>

#include "CurveGeometry.h"
#include "Validation.h"

namespace lomivka {

struct TracePoint {
    long double x;
    std::optional<long double> y;  // none when a·x² overflows
    bool inside;                   // whether (x, y) lies within the picture's limits
    long double column, row;       // where it lies on a surface of the trace's size, unrounded
};

class CurveTrace {
public:
    // Starts at the vertex. width × height: the surface the curve was drawn on.
    CurveTrace(const PlotInput& input, int width, int height);

    void stepTenth(int direction);   // to the next multiple of a tenth of the x range
    void stepColumn(int direction);  // by one pixel column
    void toLeftEnd();                // where the curve leaves the picture on the left
    void toRightEnd();
    void moveTo(long double x);  // kept within the x limits
    void toVertex() { moveTo(0); }
    // Whether the point is at either limit of the x range, past which no key moves it.
    bool atEnd() const;
    TracePoint point() const;

private:
    long double tenth() const;
    long double clamp(long double x) const;

    PlotInput input_;
    CurveGeometry curve_;
    SurfaceGeometry surface_;
    int height_;
    long double x_ = 0;
};

}  // namespace lomivka
