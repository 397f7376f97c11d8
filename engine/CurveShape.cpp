// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurveShape.h"

#include <cmath>
#include <string>

#include "CurveGeometry.h"

namespace lomivka {

namespace {

long double log10Of(Extended v) { return std::log10(std::fabs(v.value())); }

}  // namespace

CurveShape shapeOf(const PlotInput& input) {
    const long double a = input.a.value();
    const long double magnitudeA = std::fabs(a);
    CurveShape shape{};
    shape.opening = a > 0 ? Opening::Up : Opening::Down;
    shape.steepness = magnitudeA < 1 ? Steepness::Flatter : (magnitudeA > 1 ? Steepness::Steeper : Steepness::AsSteep);
    // The curve at the side edges decides: past the top (or bottom) edge there, it left through
    // that edge before; on it, through the corners; within it, through the sides.
    const CurveGeometry curve(input);
    switch (curve.reachAt(std::fabs(input.xMax.value()))) {
        case Reach::Beyond:
            shape.exit = CurveExit::TopOrBottom;
            shape.at = {curve.leavingLog10()};
            break;
        case Reach::OnEdge:
            shape.exit = CurveExit::Corners;
            shape.at = {log10Of(input.yMax)};
            break;
        case Reach::Inside:
            shape.exit = CurveExit::Sides;
            shape.at = {log10Of(input.a) + 2 * log10Of(input.xMax)};  // |a|·X², which an infinite Y holds past any long double
            break;
    }
    return shape;
}

RoundedMagnitude roundedMagnitude(Magnitude m, int significant) {
    long double exponent = std::floor(m.log10);
    // The significant digits of the mantissa, which rounding may carry to the next power of ten.
    const long double carried = std::pow(10.0L, significant);
    long double scaled = std::round(std::pow(10.0L, m.log10 - exponent + (significant - 1)));
    if (scaled >= carried) {
        scaled /= 10;
        exponent += 1;
    }
    std::string digits = std::to_string(static_cast<long>(scaled));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return {digits, static_cast<int>(exponent)};
}

}  // namespace lomivka
