// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurveGeometry.h"

#include <algorithm>
#include <cfloat>

namespace lomivka {

namespace {

// a, the limits and x come rounded from decimals and a·x² rounds twice more, each by at most
// 2^-64 of the value: within sixteen such steps of Y a point lies on the edge as typed, so
// y = 0.1·x² over ±5 × ±2.5 passes through the corners, not a hair past them.
constexpr long double kEdgeTolerance = 0x1p-60L;

long double log10Of(Extended v) { return std::log10(std::fabs(v.value())); }

// An estimate of where a curve that leaves through the top or bottom crosses it is this
// close; the rule itself settles the last digits.
constexpr long double kEstimateSlack = 1e-9L;

}  // namespace

Extended curveY(Extended a, Extended x) { return (a * x) * x; }

CurveGeometry::CurveGeometry(const PlotInput& input) : input_(input), leaving_(findLeaving()) {}

Reach CurveGeometry::reachAt(long double x) const {
    const long double limit = std::fabs(input_.yMax.value());
    try {
        const long double y = std::fabs(yAt(Extended(x)).value());
        if (y < limit * (1 - kEdgeTolerance)) return Reach::Inside;
        return y <= limit * (1 + kEdgeTolerance) ? Reach::OnEdge : Reach::Beyond;
    } catch (const FloatingPointFault&) {
        // |a|·x² past the arithmetic's range: compared as logarithms, where only an infinite
        // limit still holds it.
        const long double over = log10Of(input_.a) + 2 * std::log10(std::fabs(x)) - std::log10(limit);
        return over < 0 ? Reach::Inside : Reach::Beyond;
    }
}

long double CurveGeometry::findLeaving() const {
    const long double side = std::fabs(input_.xMax.value());
    if (reachAt(side) != Reach::Beyond) return side;
    long double in = 0, out = std::min(side, LDBL_MAX);
    if (reachAt(out) != Reach::Beyond) return out;
    // |a|·x² = Y at √(Y/|a|), a quotient that can exceed any long double: estimated as
    // logarithms, then narrowed by halves to neighbouring numbers, the inner one inside.
    const long double estimate = std::pow(10.0L, (log10Of(input_.yMax) - log10Of(input_.a)) / 2);
    if (estimate > 0 && estimate < out) {
        const long double below = estimate * (1 - kEstimateSlack), above = estimate * (1 + kEstimateSlack);
        if (reachAt(below) != Reach::Beyond) in = below;
        if (above < out && reachAt(above) == Reach::Beyond) out = above;
    }
    for (;;) {
        const long double mid = in + (out - in) / 2;
        if (mid <= in || mid >= out) return in;
        (reachAt(mid) == Reach::Beyond ? out : in) = mid;
    }
}

long double CurveGeometry::leavingLog10() const {
    if (leaving_ >= LDBL_MIN || leaving_ == std::fabs(input_.xMax.value())) return std::log10(leaving_);
    return (log10Of(input_.yMax) - log10Of(input_.a)) / 2;  // √(Y/|a|) below the normal numbers
}

Extended SurfaceGeometry::xAtColumn(Extended column) const {
    return (column * (input_.xMax - input_.xMin)) / Extended::fromInt(w_ - 1) + input_.xMin;
}

Extended SurfaceGeometry::rowAtY(Extended y) const {
    return (Extended(1.0L) - (y - input_.yMin) / (input_.yMax - input_.yMin)) * Extended::fromInt(h_ - 1);
}

Extended curveRow(const PlotInput& input, Extended column, int w, int h) {
    return SurfaceGeometry(input, w, h).rowAtColumn(column);
}

}  // namespace lomivka
