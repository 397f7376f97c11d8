// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurveTrace.h"

#include <algorithm>
#include <cmath>

#include "CurveShape.h"
#include "Extended.h"

namespace lomivka {

CurveTrace::CurveTrace(const PlotInput& input, int width, int height)
    : input_(input), width_(std::max(width, 2)), height_(std::max(height, 2)) {}

// The limits are symmetric: measured from xMax, the range cannot overflow.
long double CurveTrace::tenth() const { return input_.xMax.value() / 5; }

long double CurveTrace::clamp(long double x) const {
    return std::clamp(x, input_.xMin.value(), input_.xMax.value());
}

void CurveTrace::stepTenth(int direction) {
    // From a multiple of the tenth to the next; from between two, to the nearer in that direction.
    const long double step = tenth(), k = x_ / step, nearest = std::round(k);
    const long double at = std::fabs(k - nearest) < 1e-9L ? nearest : (direction > 0 ? std::floor(k) : std::ceil(k));
    x_ = clamp((at + direction) * step);
}

void CurveTrace::stepColumn(int direction) {
    x_ = clamp(x_ + direction * (input_.xMax.value() / ((width_ - 1) / 2.0L)));
}

// Where the curve leaves the picture, as its shape says: through the top or bottom edge at
// ±√(Y/|a|), else through the sides at ±X.
long double CurveTrace::end() const {
    const CurveShape shape = shapeOf(input_);
    return shape.exit == CurveExit::TopOrBottom ? std::pow(10.0L, shape.at.log10) : input_.xMax.value();
}

void CurveTrace::toLeftEnd() { x_ = clamp(-end()); }

void CurveTrace::toRightEnd() { x_ = clamp(end()); }

void CurveTrace::moveTo(long double x) { x_ = clamp(x); }

bool CurveTrace::atEnd() const { return x_ <= input_.xMin.value() || x_ >= input_.xMax.value(); }

TracePoint CurveTrace::point() const {
    TracePoint p{x_, std::nullopt, false, 0, 0};
    p.column = (x_ / input_.xMax.value() + 1) / 2 * (width_ - 1);
    try {
        const Extended x(x_);
        p.y = ((input_.a * x) * x).value();
    } catch (const FloatingPointFault&) {
        p.row = input_.a.value() > 0 ? -1 : height_;  // off the picture on its side
        return p;
    }
    // Where the curve leaves the picture y is the limit but for the last bit of rounding.
    const long double reach = input_.yMax.value() * (1 + 1e-15L);
    p.inside = std::fabs(*p.y) <= reach;
    p.row = (1 - *p.y / input_.yMax.value()) / 2 * (height_ - 1);
    return p;
}

}  // namespace lomivka
