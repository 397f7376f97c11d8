// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parabola as a smooth line at any resolution, from the same arithmetic as the screen's
// columns: it starts at the first column and ends at the last one the screen placed, and it
// leaves the picture where the true curve does.

#include <vector>

#include "Validation.h"

namespace lomivka {

struct CurvePoint {
    double column, row;  // in the surface's pixels: column 0 and row 0 at the first pixel's centre
};
using CurvePiece = std::vector<CurvePoint>;

struct CurveBand {
    double margin;     // rows beyond the picture, above and below, that still show ink
    double tolerance;  // how far, in pixels, the line between two points may stray from the curve
};

// The visible pieces of the curve through the first `columns` columns of a w × h surface: the
// parts of the curve within the band of rows from -margin to h - 1 + margin, each a polyline
// whose points lie on the curve and whose segments stray from it by at most the tolerance.
std::vector<CurvePiece> smoothCurve(const PlotInput& input, int w, int h, int columns, CurveBand band);

}  // namespace lomivka
