// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurveTrace.h"

#include <algorithm>
#include <cmath>

#include "Extended.h"

namespace lomivka {

CurveTrace::CurveTrace(const PlotInput& input, int width, int height)
    : input_(input), curve_(input), surface_(input, std::max(width, 2), std::max(height, 2)), height_(std::max(height, 2)) {}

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
    x_ = clamp(x_ + direction * surface_.columnWidth());
}

void CurveTrace::toLeftEnd() { x_ = clamp(-curve_.leavingX()); }

void CurveTrace::toRightEnd() { x_ = clamp(curve_.leavingX()); }

void CurveTrace::moveTo(long double x) { x_ = clamp(x); }

bool CurveTrace::atEnd() const { return x_ <= input_.xMin.value() || x_ >= input_.xMax.value(); }

TracePoint CurveTrace::point() const {
    TracePoint p{x_, std::nullopt, curve_.inside(x_), surface_.columnAt(x_), 0};
    try {
        p.y = curve_.yAt(x_).value();
    } catch (const FloatingPointFault&) {
        p.row = input_.a.value() > 0 ? -1 : height_;  // off the picture on its side
        return p;
    }
    p.row = surface_.rowAt(*p.y);
    return p;
}

}  // namespace lomivka
