// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>

#include "engine/TickPlan.h"

namespace lomivka {
namespace {

// Every tick one by one, as the plain loop over all whole numbers would draw them.
std::vector<std::int64_t> everyTick(long double limit, int n) {
    // The divisor high - low is twice the limit, so tick k lands at k * (n - 1) / (2 * limit), cut
    // toward zero. With limit 5 and n 665, k = 1 gives 664 / 10 = 66.4, offset 66.
    const Extended low(-limit), high(limit);
    // Wide ranges put several whole numbers on one column. With limit 1000 and n 665, k = 1 to 3
    // all truncate to 0. The set drops the repeats and sorts the offsets for the comparison.
    std::set<std::int64_t> seen;
    for (std::int64_t k = truncToInt64(low); k <= truncToInt64(high); ++k)
        seen.insert(truncToInt64(Extended::fromInt(k) * Extended::fromInt(n - 1) / (high - low)));
    return {seen.begin(), seen.end()};
}

TEST(TickPlan, SameTicksAsDrawingEveryOne) {
    const struct {
        long double limit;
        // With n = 1 the factor n - 1 is 0, so every tick falls on offset 0.
        int n;
    } cases[] = {
        {5.0L, 665},   {10.0L, 441},    {0.5L, 665},     {0.999L, 441}, {1.0L, 2},
        {7.99L, 665},  {332.0L, 665},   {332.5L, 665},   {333.0L, 665}, {1000.0L, 665},
        {1000.0L, 441}, {12345.678L, 665}, {1e5L, 665},  {3e6L, 441},   {3e6L, 665},
        {4.0L, 1},     {664.5L, 1330},  {2.5e6L, 1330},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << static_cast<double>(c.limit) << ", n " << c.n);
        EXPECT_EQ(tickOffsets(Extended(-c.limit), Extended(c.limit), c.n), everyTick(c.limit, c.n));
    }
}

TEST(TickPlan, HugeRangesStayBoundedByTheSurface) {
    for (const long double limit : {1e9L, 9e18L, 9223372036854775807.0L}) {
        SCOPED_TRACE(static_cast<double>(limit));
        const std::vector<std::int64_t> offsets = tickOffsets(Extended(-limit), Extended(limit), 665);
        // Offsets -332 to 332, zero included, make 665.
        ASSERT_EQ(offsets.size(), 665u);  // every column carries a tick
        EXPECT_EQ(offsets.front(), -332);
        EXPECT_EQ(offsets.back(), 332);
    }
    // 9.3e18 is past the largest int64, about 9.22e18, so the limit cannot become a whole number
    // and must fault.
    EXPECT_THROW(tickOffsets(Extended(-9.3e18L), Extended(9.3e18L), 665), FloatingPointFault);
}

}  // namespace
}  // namespace lomivka
