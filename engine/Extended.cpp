#include "Extended.h"

#include <cmath>

namespace lomivka {

namespace {

const char* const kFaultTexts[] = {
    "Invalid floating point operation",
    "Floating point overflow",
    "Floating point division by zero",
};

// 2^63 is exact in every floating format; the 64-bit range is [-2^63, 2^63).
constexpr long double kTwoPow63 = 9223372036854775808.0L;

Extended checked(long double a, long double b, long double r) {
    const bool finiteOperands = std::isfinite(a) && std::isfinite(b);
    if (std::isnan(r) && !std::isnan(a) && !std::isnan(b))
        throw FloatingPointFault(FaultKind::InvalidOperation);
    if (std::isinf(r) && finiteOperands)
        throw FloatingPointFault(FaultKind::Overflow);
    return Extended(r);
}

std::int64_t toInt64(long double integral) {
    if (!(integral >= -kTwoPow63 && integral < kTwoPow63))
        throw FloatingPointFault(FaultKind::InvalidOperation);
    return static_cast<std::int64_t>(integral);
}

}  // namespace

FloatingPointFault::FloatingPointFault(FaultKind kind)
    : std::runtime_error(faultText(kind)), kind_(kind) {}

const char* faultText(FaultKind kind) noexcept { return kFaultTexts[static_cast<int>(kind)]; }

Extended operator+(Extended a, Extended b) { return checked(a.v_, b.v_, a.v_ + b.v_); }
Extended operator-(Extended a, Extended b) { return checked(a.v_, b.v_, a.v_ - b.v_); }
Extended operator*(Extended a, Extended b) { return checked(a.v_, b.v_, a.v_ * b.v_); }

Extended operator/(Extended a, Extended b) {
    if (b.v_ == 0.0L && std::isfinite(a.v_) && a.v_ != 0.0L)
        throw FloatingPointFault(FaultKind::DivisionByZero);
    return checked(a.v_, b.v_, a.v_ / b.v_);
}

Extended abs(Extended x) { return Extended(std::fabs(x.value())); }

std::int64_t roundToInt64(Extended x) { return toInt64(std::nearbyint(x.value())); }
std::int64_t truncToInt64(Extended x) { return toInt64(std::trunc(x.value())); }

}  // namespace lomivka
