// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/CoefficientStep.h"
#include "engine/ReadNumber.h"

namespace lomivka {
namespace {

TEST(CoefficientStep, AddsTheStepExactly) {
    const struct {
        const char* text;
        int decimals, direction;
        const char* expected;
    } cases[] = {
        {"-2.5", 1, 1, "-2.4"},   {"-2.5", 1, -1, "-2.6"},  {"-2.5", 0, 1, "-1.5"},  {"-2.5", 2, -1, "-2.51"},
        {"0.3", 1, 1, "0.4"},     {"0.7", 1, -1, "0.6"},    {"1.234", 1, 1, "1.334"}, {"1.234", 1, -1, "1.134"},
        {"1.234", 2, 1, "1.244"},  {"0.1", 1, -1, "0"},      {"0", 1, -1, "-0.1"},    {"-0.05", 1, 1, "0.05"},
        {"  +2", 0, 1, "3"},      {"2e1", 0, -1, "19"},     {"-.5", 0, 1, "0.5"},      {"1e-300", 1, 1, "0.1"},   {"-1e-300", 1, 1, "0"},
        {"9e18", 0, 1, "9000000000000000001"},              {"-9e18", 0, -1, "-9000000000000000001"},
        {"9.2e18", 0, 1, "9200000000000000001"},            {"0.123456789012345678", 1, 1, "0.223456789012345678"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(steppedCoefficient(c.text, c.decimals, c.direction), std::optional<std::string>(c.expected))
            << c.text << " by " << c.decimals << " decimals, direction " << c.direction;
}

// Ten steps of a tenth from 0 end exactly on 1, as read back by the number reader: no drift.
TEST(CoefficientStep, StepsDoNotDrift) {
    std::string text = "0";
    for (int i = 0; i < 10; ++i) text = steppedCoefficient(text, 1, 1).value();
    EXPECT_EQ(text, "1");
    for (int i = 0; i < 250; ++i) text = steppedCoefficient(text, 2, -1).value();
    EXPECT_EQ(text, "-1.5");
    EXPECT_EQ(readNumber(text).value.value(), -1.5L);
}

// What cannot be stepped is left alone: texts that do not read, overflow while read or read as
// infinity, and values a step of this size no longer changes.
TEST(CoefficientStep, LeavesAloneWhatCannotBeStepped) {
    const std::string longDigits(300, '7');
    for (const std::string text : {"", "abc", "-2,5", "1e5000", "1e6000", "-1e300", "9.3e18", longDigits.c_str()})
        EXPECT_EQ(steppedCoefficient(text, 1, 1), std::nullopt) << text;
    EXPECT_EQ(steppedCoefficient("9.2e18", 2, 1), std::nullopt) << "past the 64-bit count";
}

TEST(CoefficientStep, SweepsToAndFro) {
    const struct {
        double seconds;
        long double expected;
    } cases[] = {{0, -3}, {1.5, 0}, {3, 3}, {4.5, 0}, {6, -3}, {7.5, 0}, {0.75, -1.5}};
    for (const auto& c : cases) EXPECT_EQ(sweptCoefficient(3, c.seconds, 6), c.expected) << c.seconds << " s";
    // The largest range never overflows into infinity.
    const long double largest = std::numeric_limits<long double>::max();
    EXPECT_EQ(sweptCoefficient(largest, 3, 6), largest);
    EXPECT_TRUE(std::isfinite(sweptCoefficient(largest, 1, 6)));
}

TEST(CoefficientStep, SweepsOverTheFieldsRangeOrThree) {
    const struct {
        const char* text;
        long double expected;
    } cases[] = {{"-2.5", 2.5L}, {"0.5", 0.5L}, {"0", 3}, {"-0", 3}, {"", 3}, {"abc", 3}, {"1e6000", 3}, {"1e5000", 3}};
    for (const auto& c : cases) EXPECT_EQ(sweepRange(c.text, 3), c.expected) << c.text;
}

}  // namespace
}  // namespace lomivka
