// SPDX-License-Identifier: GPL-3.0-or-later
#include "Extended.h"

#include <cmath>

namespace lomivka {

namespace {

bool fitsInt64(long double integral) { return integral >= -kTwoPow63 && integral < kTwoPow63; }

}  // namespace

namespace detail {

Extended classifyNonFinite(long double a, long double b, long double r) {
    if (std::isnan(r) && !std::isnan(a) && !std::isnan(b)) raise(FaultKind::InvalidOperation);
    if (std::isinf(r) && std::isfinite(a) && std::isfinite(b)) raise(FaultKind::Overflow);
    return Extended(r);
}

void raise(FaultKind kind) { throw FloatingPointFault(kind); }

}  // namespace detail

Extended abs(Extended x) { return Extended(std::fabs(x.value())); }

// rint rounds in the current mode, nearest-even; its inexact flag is of no interest here.
std::int64_t roundToInt64(Extended x) {
    const long double r = std::rint(x.value());
    if (!fitsInt64(r)) detail::raise(FaultKind::InvalidOperation);
    return static_cast<std::int64_t>(r);
}

}  // namespace lomivka
