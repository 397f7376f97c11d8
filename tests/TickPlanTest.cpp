#include <gtest/gtest.h>

#include <set>

#include "engine/GraphDrawing.h"

namespace lomivka {
namespace {

// Every tick one by one, as the plain loop over all whole numbers would draw them.
TickPlan everyTick(long double limit, int n, std::int64_t firstVisible, std::int64_t lastVisible) {
    const Extended low(-limit), high(limit);
    const std::int64_t k0 = truncToInt64(low), k1 = truncToInt64(high);
    std::set<std::int64_t> seen;
    TickPlan plan;
    for (std::int64_t k = k0; k <= k1; ++k) {
        const std::int64_t d = truncToInt64(Extended::fromInt(k) * Extended::fromInt(n - 1) / (high - low));
        if (d >= firstVisible && d <= lastVisible) seen.insert(d);
        plan.lastOffset = d;
    }
    plan.visibleOffsets.assign(seen.begin(), seen.end());
    return plan;
}

TEST(TickPlan, SameTicksAsDrawingEveryOne) {
    const struct {
        long double limit;
        int n;
    } cases[] = {
        {5.0L, 665},   {10.0L, 441},    {0.5L, 665},     {0.999L, 441}, {1.0L, 2},
        {7.99L, 665},  {1000.0L, 665},  {1000.0L, 441},  {12345.678L, 665},
        {1e5L, 665},   {3e6L, 441},     {3e6L, 665},     {4.0L, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << static_cast<double>(c.limit) << ", n " << c.n);
        const std::int64_t centre = c.n / 2;
        // The x axis shows offsets -centre .. n-1-centre, the y axis centre-(n-1) .. centre.
        for (const auto& [first, last] : {std::pair{-centre, c.n - 1 - centre}, std::pair{centre - (c.n - 1), centre}}) {
            const TickPlan expected = everyTick(c.limit, c.n, first, last);
            const TickPlan actual = planTicks(Extended(-c.limit), Extended(c.limit), c.n, first, last);
            EXPECT_EQ(actual.visibleOffsets, expected.visibleOffsets);
            EXPECT_EQ(actual.lastOffset, expected.lastOffset);
        }
    }
}

TEST(TickPlan, HugeRangesStayBoundedByTheSurface) {
    for (const long double limit : {1e9L, 9e18L, 9223372036854775807.0L}) {
        SCOPED_TRACE(static_cast<double>(limit));
        const TickPlan plan = planTicks(Extended(-limit), Extended(limit), 665, -332, 332);
        ASSERT_EQ(plan.visibleOffsets.size(), 665u);  // every column carries a tick
        EXPECT_EQ(plan.visibleOffsets.front(), -332);
        EXPECT_EQ(plan.visibleOffsets.back(), 332);
        EXPECT_EQ(plan.lastOffset, 332);
    }
    EXPECT_THROW(planTicks(Extended(-9.3e18L), Extended(9.3e18L), 665, -332, 332), FloatingPointFault);
}

}  // namespace
}  // namespace lomivka
