// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurveShape.h"

#include <cmath>
#include <string>

namespace lomivka {

namespace {

long double log10Of(Extended v) { return std::log10(std::fabs(v.value())); }

}  // namespace

CurveShape shapeOf(const PlotInput& input) {
    const long double a = input.a.value();
    const long double logA = log10Of(input.a), logX = log10Of(input.xMax), logY = log10Of(input.yMax);
    const long double magnitudeA = std::fabs(a);
    CurveShape shape{};
    shape.opening = a > 0 ? Opening::Up : Opening::Down;
    shape.steepness = magnitudeA < 1 ? Steepness::Flatter : (magnitudeA > 1 ? Steepness::Steeper : Steepness::AsSteep);
    // |a|·x² reaches the top (or bottom) edge Y at |x| = √(Y/|a|); inside the side edges when
    // that is less than X. Compared as logarithms: the quotients can exceed any long double.
    // Where rounding cannot tell the two apart, both words are true enough to say "corners".
    const long double crossing = (logY - logA) / 2;  // log10 of √(Y/|a|)
    // A limit that reads as infinity compares exactly.
    const long double tolerance = std::isfinite(logX) ? 1e-15L * std::max<long double>(1, std::fabs(logX)) : 0;
    if (crossing < logX - tolerance) {
        shape.exit = CurveExit::TopOrBottom;
        shape.at = {crossing};
    } else if (crossing > logX + tolerance) {
        shape.exit = CurveExit::Sides;
        shape.at = {logA + 2 * logX};  // |a|·X²
    } else {
        shape.exit = CurveExit::Corners;
        shape.at = {logY};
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
