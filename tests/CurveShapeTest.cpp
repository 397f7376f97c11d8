// SPDX-License-Identifier: GPL-3.0-or-later
// The shape words rest on: which way a curve opens, its steepness against y = x², the edge it
// leaves through and where, for any limits the fields take.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/CurveShape.h"
#include "engine/CurveTrace.h"

namespace lomivka {
namespace {

PlotInput input(long double a, long double x, long double y) { return {a, -x, x, -y, y}; }

TEST(CurveShape, OpeningSteepnessAndExit) {
    const struct {
        const char* name;
        PlotInput in;
        Opening opening;
        Steepness steepness;
        CurveExit exit;
        long double at;
    } cases[] = {
        {"design", input(-2.5L, 5, 10), Opening::Down, Steepness::Steeper, CurveExit::TopOrBottom, 2},
        {"as steep", input(1, 5, 10), Opening::Up, Steepness::AsSteep, CurveExit::TopOrBottom, std::sqrt(10.0L)},
        {"flat, through the sides", input(0.2L, 5, 10), Opening::Up, Steepness::Flatter, CurveExit::Sides, 5},
        {"exactly the corners", input(1, 5, 25), Opening::Up, Steepness::AsSteep, CurveExit::Corners, 25},
        {"narrow window", input(2, 1, 10), Opening::Up, Steepness::Steeper, CurveExit::Sides, 2},
        {"huge limits", input(1, 1e300L, 1e300L), Opening::Up, Steepness::AsSteep, CurveExit::TopOrBottom, 1e150L},
        {"9e18", input(-2.5L, 9e18L, 9e18L), Opening::Down, Steepness::Steeper, CurveExit::TopOrBottom,
         std::sqrt(9e18L / 2.5L)},
        // Quotients past the range of long double still have an answer.
        {"Y/a overflows", input(1e-4000L, 1, 1e4000L), Opening::Up, Steepness::Flatter, CurveExit::Sides, 1e-4000L},
        {"a·X² overflows", input(1e4000L, 1e4000L, 1), Opening::Up, Steepness::Steeper, CurveExit::TopOrBottom,
         1e-2000L},
        // A field whose exponent is past any text's length reads as infinity.
        {"X is infinite", input(1, HUGE_VALL, 10), Opening::Up, Steepness::AsSteep, CurveExit::TopOrBottom,
         std::sqrt(10.0L)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CurveShape shape = shapeOf(c.in);
        EXPECT_EQ(shape.opening, c.opening);
        EXPECT_EQ(shape.steepness, c.steepness);
        EXPECT_EQ(shape.exit, c.exit);
        EXPECT_NEAR(static_cast<double>(shape.at.log10), static_cast<double>(std::log10(c.at)), 1e-12);
    }
}

TEST(CurveShape, RoundsToThreeSignificantDigits) {
    const struct {
        long double value;
        const char* digits;
        int exponent;
    } cases[] = {
        {4.47213595L, "447", 0}, {2, "2", 0},        {10, "1", 1},      {0.0125L, "125", -2},
        {9.996L, "1", 1},        {999.6L, "1", 3},   {1e150L, "1", 150}, {3.1623e-150L, "316", -150},
        {25, "25", 1},           {1.0049L, "1", 0},  {1.005001L, "101", 0},
    };
    for (const auto& c : cases) {
        const RoundedMagnitude r = roundedMagnitude({std::log10(c.value)});
        EXPECT_EQ(r.digits, c.digits) << static_cast<double>(c.value);
        EXPECT_EQ(r.exponent, c.exponent) << static_cast<double>(c.value);
    }
}

// Whatever the limits, every step gives a point: y where a·x² has a value, else none, and a
// place on the surface that is a number.
TEST(CurveTrace, EveryStepHasAPointAtAnyLimits) {
    const PlotInput cases[] = {
        input(-2.5L, 5, 10), input(1e4900L, 1e10L, 1), input(1e-4900L, 1e4900L, 1e4900L),
        input(1, 1e4932L, 1e4932L), input(-3, 1e-4900L, 1e-4900L),
    };
    for (const PlotInput& in : cases) {
        CurveTrace trace(in, 665, 441);
        for (int i = 0; i < 14; ++i) {
            switch (i % 7) {
                case 0: trace.stepTenth(1); break;
                case 1: trace.stepColumn(-1); break;
                case 2: trace.toRightEnd(); break;
                case 3: trace.stepTenth(-1); break;
                case 4: trace.toLeftEnd(); break;
                case 5: trace.stepColumn(1); break;
                default: trace.stepTenth(-1); break;
            }
            const TracePoint p = trace.point();
            SCOPED_TRACE(static_cast<double>(p.x));
            EXPECT_TRUE(std::isfinite(p.x) && p.x >= in.xMin.value() && p.x <= in.xMax.value());
            EXPECT_FALSE(std::isnan(p.column) || std::isnan(p.row));
            EXPECT_TRUE(!p.y || std::isfinite(*p.y));
        }
    }
    // a·x² past the largest number: no y, and the point off the picture on the curve's side.
    CurveTrace steep(input(1e4920L, 1e10L, 1), 665, 441);
    steep.toRightEnd();
    for (int i = 0; i < 5; ++i) steep.stepTenth(1);
    EXPECT_FALSE(steep.point().y.has_value());
    EXPECT_FALSE(steep.point().inside);
}

}  // namespace
}  // namespace lomivka
