// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checked 80-bit extended arithmetic: every operation behaves like the x87 unit with the
// invalid-operation, overflow and division-by-zero faults unmasked, but reports a fault as
// a C++ exception instead of a hardware trap.

#include <cfloat>
#include <compare>
#include <cstdint>
#include <exception>

static_assert(LDBL_MANT_DIG == 64, "Lomivka needs the x87 80-bit extended format");

namespace lomivka {

enum class FaultKind { InvalidOperation, Overflow, DivisionByZero };

// The words a user reads for each kind live with the windows.
class FloatingPointFault : public std::exception {
public:
    explicit FloatingPointFault(FaultKind kind) : kind_(kind) {}
    FaultKind kind() const noexcept { return kind_; }
    const char* what() const noexcept override { return "floating-point fault"; }

private:
    FaultKind kind_;
};

// 2^63 is exact in every floating format; the 64-bit integer range is [-2^63, 2^63).
inline constexpr long double kTwoPow63 = 9223372036854775808.0L;

class Extended;

namespace detail {
// The slow path of every operation: the result is NaN or infinite, find out whether the
// operands make that a fault.
Extended classifyNonFinite(long double a, long double b, long double r);
[[noreturn]] void raise(FaultKind kind);
}  // namespace detail

class Extended {
public:
    constexpr Extended() = default;
    constexpr Extended(long double v) : v_(v) {}  // NOLINT: implicit on purpose, like a number literal
    static Extended fromInt(std::int64_t v) { return Extended(static_cast<long double>(v)); }

    constexpr long double value() const { return v_; }

    friend Extended operator+(Extended a, Extended b) { return checked(a.v_, b.v_, a.v_ + b.v_); }
    friend Extended operator-(Extended a, Extended b) { return checked(a.v_, b.v_, a.v_ - b.v_); }
    friend Extended operator*(Extended a, Extended b) { return checked(a.v_, b.v_, a.v_ * b.v_); }
    friend Extended operator/(Extended a, Extended b) {
        if (b.v_ == 0.0L && a.v_ != 0.0L && a.v_ - a.v_ == 0.0L)  // finite, non-zero over zero
            detail::raise(FaultKind::DivisionByZero);
        return checked(a.v_, b.v_, a.v_ / b.v_);
    }
    constexpr Extended operator-() const { return Extended(-v_); }

    friend constexpr bool operator==(Extended a, Extended b) { return a.v_ == b.v_; }
    friend constexpr auto operator<=>(Extended a, Extended b) { return a.v_ <=> b.v_; }

private:
    static Extended checked(long double a, long double b, long double r) {
        if (__builtin_expect(r - r == 0.0L, 1)) return Extended(r);  // finite: the common case
        return detail::classifyNonFinite(a, b, r);
    }

    long double v_ = 0.0L;
};

Extended abs(Extended x);

// Nearest integer, ties to even; invalid operation outside the 64-bit range.
std::int64_t roundToInt64(Extended x);

// Drops the fraction; invalid operation outside the 64-bit range. There is no extended
// value between -2^63 - 1 and -2^63, so the test below is exactly that range.
inline std::int64_t truncToInt64(Extended x) {
    if (!(x.value() >= -kTwoPow63 && x.value() < kTwoPow63)) detail::raise(FaultKind::InvalidOperation);
    return static_cast<std::int64_t>(x.value());  // the conversion truncates
}

}  // namespace lomivka
