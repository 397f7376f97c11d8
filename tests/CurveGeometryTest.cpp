// SPDX-License-Identifier: GPL-3.0-or-later
// At the picture's edges the table of values, the trace, the sound and the shape words say the
// same of a point: inside the picture or not.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/CurveShape.h"
#include "engine/CurveSound.h"
#include "engine/CurveTrace.h"
#include "engine/ValueTable.h"

namespace lomivka {
namespace {

PlotInput input(long double a, long double x, long double y) { return {a, -x, x, -y, y}; }

TEST(CurveGeometry, EveryOutputAgreesAtTheEdges) {
    const long double two = 2;
    const struct {
        const char* name;
        PlotInput in;
        long double x;
        bool inside;
        CurveExit exit;
    } cases[] = {
        {"exactly the corner", input(1, 5, 25), 5, true, CurveExit::Corners},
        {"exactly the bottom edge", input(-2.5L, 5, 10), -2, true, CurveExit::TopOrBottom},
        {"a rounding step inside", input(-2.5L, 5, 10), std::nextafter(two, 0.0L), true, CurveExit::TopOrBottom},
        // Within the rounding the typed values carry, a point lies on the edge.
        {"a rounding step outside", input(-2.5L, 5, 10), std::nextafter(two, 3.0L), true, CurveExit::TopOrBottom},
        {"past the rounding", input(-2.5L, 5, 10), two * (1 + 0x1p-56L), false, CurveExit::TopOrBottom},
        {"corners as typed, not as rounded", input(0.1L, 5, 2.5L), -5, true, CurveExit::Corners},
        {"a hair short of the corner", input(1, 5, 25 * (1 - 1e-14L)), 5, false, CurveExit::TopOrBottom},
        {"1e300, at the top edge", input(1, 1e300L, 1e300L), 1e150L, true, CurveExit::TopOrBottom},
        {"-1e300, at the side", input(-1, 1e300L, 1e300L), -1e300L, false, CurveExit::TopOrBottom},
        {"9e18, at the bottom edge", input(-2.5L, 9e18L, 9e18L), std::sqrt(9e18L / 2.5L), true, CurveExit::TopOrBottom},
        {"-9e18, at the side", input(-2.5L, 9e18L, 9e18L), -9e18L, false, CurveExit::TopOrBottom},
        {"a = 1e-300 through the corners", input(1e-300L, 1e300L, 1e300L), 1e300L, true, CurveExit::Corners},
        {"a = -1e-300 through the sides", input(-1e-300L, 1e300L, 1e301L), -1e300L, true, CurveExit::Sides},
        {"a = -1e-300 past the bottom", input(-1e-300L, 1e300L, 1e299L), 1e300L, false, CurveExit::TopOrBottom},
        {"a·x² past the arithmetic", input(1e4000L, 1e4000L, 1), 1e4000L, false, CurveExit::TopOrBottom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TableValue table = tableValue(c.in, c.x);
        CurveTrace trace(c.in, 665, 441);
        trace.moveTo(c.x);
        const TracePoint point = trace.point();
        ASSERT_EQ(point.x, c.x);
        EXPECT_EQ(table.inside, c.inside);
        EXPECT_EQ(point.inside, c.inside);
        EXPECT_EQ(point.y, table.y);
        EXPECT_EQ(toneSounds({c.in, 665, 665}, c.x), c.inside);

        // The words: through the sides or corners every x is inside; through the top or bottom
        // edge, x up to the one they name, where End takes the trace.
        const CurveShape shape = shapeOf(c.in);
        EXPECT_EQ(shape.exit, c.exit);
        trace.toRightEnd();
        const long double end = trace.point().x;
        EXPECT_EQ(std::fabs(c.x) <= end, c.inside);
        EXPECT_TRUE(trace.point().inside);
        if (shape.exit != CurveExit::TopOrBottom) {
            EXPECT_EQ(end, c.in.xMax.value());
            continue;
        }
        const RoundedMagnitude named = roundedMagnitude(shape.at), reached = roundedMagnitude({std::log10(end)});
        EXPECT_EQ(named.digits, reached.digits);
        EXPECT_EQ(named.exponent, reached.exponent);
        trace.moveTo(std::nextafter(end, HUGE_VALL));
        EXPECT_FALSE(trace.point().inside) << "the next number past the end is outside";
        EXPECT_FALSE(tableValue(c.in, trace.point().x).inside);
        EXPECT_FALSE(toneSounds({c.in, 665, 665}, trace.point().x));
    }
}

}  // namespace
}  // namespace lomivka
