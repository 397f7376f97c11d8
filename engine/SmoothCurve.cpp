// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmoothCurve.h"

#include <algorithm>
#include <cmath>

#include "CurveGeometry.h"

namespace lomivka {

namespace {

// Enough bisection steps to reach neighbouring numbers between any two columns.
constexpr int kCrossingSteps = 128;

struct Branch {
    const SurfaceGeometry& surface;
    long double low, high;  // the band of rows that shows

    long double row(long double column) const { return surface.rowAtColumn(Extended(column)).value(); }
    bool above(long double v) const { return v < low; }
    bool below(long double v) const { return v > high; }
    bool inside(long double v) const { return !above(v) && !below(v); }

    // Where the curve, monotone over [from, to], crosses into the band, searched from the
    // outside end `out` towards the inside end `in`: the first column inside.
    long double crossing(long double out, long double in) const {
        for (int i = 0; i < kCrossingSteps; ++i) {
            const long double mid = out + (in - out) / 2;
            if (mid == out || mid == in) break;  // neighbours: the crossing lies between them
            (inside(row(mid)) ? in : out) = mid;
        }
        return in;
    }
    // The band's edge the curve crosses from a row outside it.
    long double edgeFor(long double outside) const { return above(outside) ? low : high; }

    // The visible part of the curve over [from, to], where it is monotone, as a polyline.
    void trace(long double from, long double to, double tolerance, std::vector<CurvePiece>& pieces) const {
        const long double v0 = row(from), v1 = row(to);
        if ((above(v0) && above(v1)) || (below(v0) && below(v1))) return;
        const bool clippedStart = !inside(v0), clippedEnd = !inside(v1);
        if (clippedStart) from = crossing(from, to);
        if (clippedEnd) to = crossing(to, from);
        // The row is quadratic in the column: its chord strays most at the middle, by the
        // middle's distance from the chord, and a quarter as far at half the step.
        const long double a = row(from), b = row(to), m = row(from + (to - from) / 2);
        const long double sag = std::fabs((a + b) / 2 - m);
        const auto steps = static_cast<int>(std::min<long double>(std::ceil(std::sqrt(sag / tolerance)), 1e6L));
        const int n = std::max(1, steps);
        CurvePiece piece;
        piece.reserve(static_cast<std::size_t>(n) + 3);
        // Where the curve is so steep that the crossing lies between neighbouring numbers, the
        // line runs straight down (up) from the edge to the first point inside.
        const auto edgePoint = [&](long double c, long double outside, long double onCurve) {
            const long double edge = edgeFor(outside);
            if (std::fabs(onCurve - edge) > tolerance) piece.push_back({static_cast<double>(c), static_cast<double>(edge)});
        };
        if (clippedStart) edgePoint(from, v0, a);
        for (int k = 0; k <= n; ++k) {
            const long double c = k == n ? to : from + (to - from) * k / n;
            piece.push_back({static_cast<double>(c), static_cast<double>(k == 0 ? a : k == n ? b : row(c))});
        }
        if (clippedEnd) edgePoint(to, v1, b);
        if (!pieces.empty() && !pieces.back().empty() && pieces.back().back().column == piece.front().column &&
            pieces.back().back().row == piece.front().row)
            pieces.back().insert(pieces.back().end(), piece.begin() + 1, piece.end());
        else
            pieces.push_back(std::move(piece));
    }
};

}  // namespace

std::vector<CurvePiece> smoothCurve(const PlotInput& input, int w, int h, int columns, CurveBand band) {
    std::vector<CurvePiece> pieces;
    if (columns < 2 || w < 2) return pieces;
    const long double last = columns - 1;
    const SurfaceGeometry surface(input, w, h);
    const Branch branch{surface, -band.margin, h - 1 + band.margin};
    // The vertex lies at x = 0, the middle column: on each side of it the curve is monotone.
    const long double vertex = surface.columnAt(0);
    if (vertex > 0 && vertex < last) {
        branch.trace(0, vertex, band.tolerance, pieces);
        branch.trace(vertex, last, band.tolerance, pieces);
    } else {
        branch.trace(0, last, band.tolerance, pieces);
    }
    return pieces;
}

}  // namespace lomivka
