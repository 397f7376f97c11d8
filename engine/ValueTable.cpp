// SPDX-License-Identifier: GPL-3.0-or-later
#include "ValueTable.h"

#include <cmath>

#include "CurveGeometry.h"

namespace lomivka {

namespace {

constexpr long double kTenths = 10;

std::vector<long double> evenlyFrom(long double first, long double step, std::size_t count) {
    std::vector<long double> xs;
    // Multiplying by the index, not adding step repeatedly, keeps rounding errors from piling up
    // along the rows.
    for (std::size_t i = 0; i < count; ++i) xs.push_back(first + step * static_cast<long double>(i));
    return xs;
}

}  // namespace

std::vector<long double> tableXs(const PlotInput& limits) {
    const long double left = limits.xMin.value(), right = limits.xMax.value();
    // Infinite, NaN, equal or reversed limits leave a single row at x = 0.
    if (!std::isfinite(left) || !std::isfinite(right) || !(left < right)) return {0};
    const long double first = std::ceil(left), last = std::floor(right);
    const long double wholes = last - first + 1;  // how many whole numbers lie within
    // Limits 0 to 1 hold two whole numbers, so the table gets eleven rows: 0, 0.1 and so on to 1.
    if (wholes < 3) return evenlyFrom(left, (right - left) / kTenths, static_cast<std::size_t>(kTenths) + 1);
    // Every k-th whole number, k as small as keeps to the most rows; through 0 where it lies within.
    const long double step = std::ceil((wholes - 1) / static_cast<long double>(kMostTableRows - 1));
    // For limits -7 to 30, 38 wholes give step 2 and start -6, so the rows pass through 0 and end
    // at 30.
    const long double start = first <= 0 && last >= 0 ? -std::floor(-first / step) * step : first;
    std::vector<long double> xs;
    for (long double x = start; x <= last && xs.size() < kMostTableRows; x += step) xs.push_back(x);
    return xs;
}

TableValue tableValue(const PlotInput& curve, long double x) {
    const CurveGeometry geometry(curve);
    try {
        return {geometry.yAt(x).value(), geometry.inside(x)};
    } catch (const FloatingPointFault&) {
        // A floating-point fault costs only this row its y; the caller sees no exception from it.
        return {std::nullopt, false};
    }
}

}  // namespace lomivka
