// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>

#include "engine/Validation.h"

namespace lomivka {
namespace {

struct Case {
    EntryTexts texts;
    // Empty means the texts must be accepted; otherwise the one field that validate must name.
    std::optional<Field> failingField;
};

TEST(Validate, StopsAtTheFirstBadValue) {
    // The accepted rows allow leading spaces, a plus sign and exponents, while a trailing space, a
    // tab or a decimal comma is refused. A maximum must be above zero and the exact opposite of
    // its minimum, and a mismatched pair is blamed on the maximum: -5 with 4 fails at XMax. An
    // xMax of 5.0000000000000000001 still reads as 5, but with one zero fewer it differs and is
    // refused.
    const Case cases[] = {
        {{"-2.5", "-5", "5", "-10", "10"}, std::nullopt},
        {{"  -2.5", "-1e1", "10", "-10", "+10"}, std::nullopt},
        {{"1", "-5", "5.0000000000000000001", "-1e5120", "1e5120"}, std::nullopt},
        {{"", "-5", "5", "-10", "10"}, Field::A},
        {{"0", "-5", "5", "-10", "10"}, Field::A},
        {{"-0", "-5", "5", "-10", "10"}, Field::A},
        {{"0.00", "-5", "5", "-10", "10"}, Field::A},
        {{".", "-5", "5", "-10", "10"}, Field::A},
        {{"-.", "-5", "5", "-10", "10"}, Field::A},
        {{"1e-5000", "-5", "5", "-10", "10"}, Field::A},
        {{"-2.5 ", "-5", "5", "-10", "10"}, Field::A},
        {{"-2,5", "-5", "5", "-10", "10"}, Field::A},
        {{"\t-2.5", "-5", "5", "-10", "10"}, Field::A},
        // A later text is not read once an earlier one failed: reading "1e5000" would fault.
        {{"", "1e5000", "1e5000", "1e5000", "1e5000"}, Field::A},
        {{"1", "abc", "1e5000", "1e5000", "1e5000"}, Field::XMin},
        {{"1", "-5", "4", "-10", "10"}, Field::XMax},
        {{"1", "5", "-5", "-10", "10"}, Field::XMax},
        {{"1", "-5", "-5", "-10", "10"}, Field::XMax},
        {{"1", "0", "0", "-10", "10"}, Field::XMax},
        {{"1", "-5", "5.000000000000000001", "-10", "10"}, Field::XMax},
        {{"1", "-5", "", "1e5000", "1e5000"}, Field::XMax},
        {{"1", "-5", "5", "", "1e5000"}, Field::YMin},
        {{"1", "-5", "5", "-10", "10.5"}, Field::YMax},
        {{"1", "-5", "5", "10", "-10"}, Field::YMax},
        {{"1", "-5", "5", "-0", "0"}, Field::YMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("a='" + c.texts.a + "' xmin='" + c.texts.xMin + "' xmax='" + c.texts.xMax +
                     "' ymin='" + c.texts.yMin + "' ymax='" + c.texts.yMax + "'");
        const ValidationResult r = validate(c.texts);
        // An accepted row has no failure to look into, so the loop moves on before the std::get
        // below.
        if (!c.failingField) {
            EXPECT_TRUE(std::holds_alternative<PlotInput>(r));
            continue;
        }
        // Fatal, because std::get would throw if validate had accepted the texts.
        ASSERT_TRUE(std::holds_alternative<ValidationFailure>(r));
        EXPECT_EQ(std::get<ValidationFailure>(r).field, *c.failingField);
    }
}

TEST(Validate, YieldsTheValuesRead) {
    const PlotInput in = std::get<PlotInput>(validate({"-2.5", "-5", "5", "-10", "10"}));
    // These values have exact binary forms, so they can be compared without a tolerance.
    EXPECT_EQ(in.a, Extended(-2.5L));
    EXPECT_EQ(in.xMin, Extended(-5.0L));
    EXPECT_EQ(in.xMax, Extended(5.0L));
    EXPECT_EQ(in.yMin, Extended(-10.0L));
    EXPECT_EQ(in.yMax, Extended(10.0L));
}

TEST(Validate, OverflowWhileReadingPropagates) {
    try {
        // The texts before xMax are good, so reading does get as far as 1e5000. The fault leaves
        // validate as an exception and is not turned into a ValidationFailure for XMax.
        validate({"1", "-5", "1e5000", "-10", "10"});
        FAIL() << "no fault";
    } catch (const FloatingPointFault& f) {
        // The catch is written out, instead of using EXPECT_THROW, so that the kind of fault can
        // be checked too.
        EXPECT_EQ(f.kind(), FaultKind::Overflow);
    }
}

}  // namespace
}  // namespace lomivka
