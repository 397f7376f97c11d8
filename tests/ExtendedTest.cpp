// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/Extended.h"

namespace lomivka {
namespace {

// Positive infinity for long double; its negation serves as the negative infinity in the tables
// below.
constexpr long double kInf = HUGE_VALL;
// 2^63, one above the largest std::int64_t. Its negation is the smallest std::int64_t, so the
// range is not symmetric about zero.
constexpr long double kTwo63 = 9223372036854775808.0L;

TEST(Extended, FaultsOfTheArithmetic) {
    // The operations are wrapped in lambdas so that a fault is thrown inside the try below, not
    // while the table is being built. 1 / LDBL_TRUE_MIN has a nonzero divisor, so its too large
    // quotient counts as Overflow, not DivisionByZero.
    const struct {
        const char* what;
        std::function<Extended()> op;
        FaultKind kind;
    } cases[] = {
        {"inf - inf", [] { return Extended(kInf) - Extended(kInf); }, FaultKind::InvalidOperation},
        {"0 * inf", [] { return Extended(0.0L) * Extended(kInf); }, FaultKind::InvalidOperation},
        {"inf / inf", [] { return Extended(kInf) / Extended(-kInf); }, FaultKind::InvalidOperation},
        {"0 / 0", [] { return Extended(0.0L) / Extended(0.0L); }, FaultKind::InvalidOperation},
        {"max * 2", [] { return Extended(LDBL_MAX) * Extended(2.0L); }, FaultKind::Overflow},
        {"max + max", [] { return Extended(LDBL_MAX) + Extended(LDBL_MAX); }, FaultKind::Overflow},
        {"1 / tiny", [] { return Extended(1.0L) / Extended(LDBL_TRUE_MIN); }, FaultKind::Overflow},
        {"1 / 0", [] { return Extended(1.0L) / Extended(0.0L); }, FaultKind::DivisionByZero},
        {"-1 / -0", [] { return Extended(-1.0L) / Extended(-0.0L); }, FaultKind::DivisionByZero},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.op();
            ADD_FAILURE() << "no fault";
        } catch (const FloatingPointFault& f) {
            EXPECT_EQ(f.kind(), c.kind);
        }
    }
}

TEST(Extended, QuietResultsPassSilently) {
    EXPECT_EQ((Extended(LDBL_MIN) * Extended(LDBL_MIN)).value(), 0.0L);  // underflow
    EXPECT_EQ((Extended(LDBL_MIN) / Extended(4.0L)).value(), LDBL_MIN / 4);  // denormal
    EXPECT_EQ((Extended(kInf) + Extended(1.0L)).value(), kInf);  // infinity from infinity
    // Dividing infinity by zero is exact and no fault; DivisionByZero belongs to a finite nonzero
    // dividend, as in 1 / 0 above.
    EXPECT_EQ((Extended(kInf) / Extended(0.0L)).value(), kInf);
}

// The unit must round to a 64-bit significand: a double-precision control word (as Windows
// starts programs with) would give 0x1.5555555555555p-2 here.
// The operands are volatile so that the compiler cannot fold the operations away.
TEST(Extended, InexactResultsRoundToSixtyFourBits) {
    // 1 + 2^-63 needs all 64 bits of the significand; rounded to 53 bits it would collapse to 1.
    // In the thirds the last hex digit is b, not a, because the dropped rest is more than half a
    // unit.
    volatile long double one = 1.0L, two = 2.0L, three = 3.0L, ulp = 0x1p-63L;
    EXPECT_EQ((Extended(one) / Extended(three)).value(), 0xa.aaaaaaaaaaaaaabp-5L);
    EXPECT_EQ((Extended(two) / Extended(three)).value(), 0xa.aaaaaaaaaaaaaabp-4L);
    EXPECT_EQ((Extended(one) + Extended(ulp)).value(), 1.0L + 0x1p-63L);
}

TEST(Extended, ConversionsToInt64) {
    // Rounding sends ties to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; truncation goes
    // towards zero, so -2.7 gives -2.
    const struct {
        long double x;
        std::int64_t rounded, truncated;
    } cases[] = {
        {2.5L, 2, 2},   {3.5L, 4, 3},   {-2.5L, -2, -2}, {-2.7L, -3, -2}, {0.49999L, 0, 0},
        {-kTwo63, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min()},
        {kTwo63 - 1.0L, std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& c : cases) {
        // The cast is for the trace message alone; the checks below use the long double, as 2^63 -
        // 1 does not fit a double.
        SCOPED_TRACE(static_cast<double>(c.x));
        EXPECT_EQ(roundToInt64(c.x), c.rounded);
        EXPECT_EQ(truncToInt64(c.x), c.truncated);
    }
    const long double outside[] = {kTwo63, -kTwo63 - 2.0L, kInf, -kInf, std::nanl("")};
    for (const long double x : outside) {
        EXPECT_THROW(roundToInt64(x), FloatingPointFault) << static_cast<double>(x);
        EXPECT_THROW(truncToInt64(x), FloatingPointFault) << static_cast<double>(x);
    }
}

}  // namespace
}  // namespace lomivka
