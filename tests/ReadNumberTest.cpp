// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "engine/ReadNumber.h"

namespace lomivka {
namespace {

// Bitwise equality, so that -0 differs from +0.
bool sameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// Checks how readNumber turns text into an extended-precision value, a one-based error position or
// an overflow fault. Position 0 means the whole text was accepted, so tests look at it before
// trusting the value. Results are held against fixed values, against strtold, and against the
// slower digit-by-digit reader, which must agree on faults and positions too. Many comparisons are
// made on the bits, since an ordinary one cannot tell -0 from +0. The random tests use fixed
// seeds, so a failing text can be produced again.
long double glibc(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

// errorPosition counts from 1 and names the first character that cannot continue the number. If
// the text ends too soon it is one past the last character: "1e" gives 3 and the empty text 1.
struct SyntaxCase {
    const char* text;
    std::size_t errorPosition;
};

TEST(ReadNumber, SyntaxAndErrorPositions) {
    // Leading spaces are skipped, but a leading tab or a trailing space is an error. Digits may be
    // missing before the exponent, as in "." or "e5", but not after an "e".
    const SyntaxCase cases[] = {
        {"-2.5", 0},   {"  -2.5", 0}, {"+5", 0},     {"5.", 0},    {".", 0},     {"-.", 0},
        {"e5", 0},     {"0.5e1", 0},  {"1E+2", 0},   {"1e-2", 0},  {"007", 0},
        {"", 1},       {"   ", 4},    {"-", 2},      {"+", 2},     {"  +", 4},   {"\t5", 1},
        {"-2,5", 3},   {"-2.5 ", 5},  {"5.0.1", 4},  {"5-", 2},    {"1e", 3},    {"1e+", 4},
        {"abc", 1},    {"$5", 1},     {"1e5x", 4},   {"- 5", 2},   {"+-5", 2},   {"1e2.5", 4},
        {"5 5", 2},    {"1e-+2", 4},  {"\xc4\x8d", 1},
    };
    for (const SyntaxCase& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.text + "'");
        EXPECT_EQ(readNumber(c.text).errorPosition, c.errorPosition);
    }
}

TEST(ReadNumber, ValuesOfDesignAndOddTexts) {
    // Missing digits count as zero and keep their sign, so "-." is -0. Very large exponents give
    // infinity without a fault, even for "0e5120" with its zero digits; smaller overflowing ones
    // throw, as OverflowWhileReadingIsAFault shows.
    const struct {
        const char* text;
        long double value;
    } cases[] = {
        {"-2.5", -2.5L}, {"-5", -5.0L}, {"5", 5.0L},     {"-10", -10.0L}, {"10", 10.0L},
        {"  -2.5", -2.5L}, {"+5", 5.0L}, {"5.", 5.0L},   {"0.5e1", 5.0L}, {"-1e1", -10.0L},
        {".", 0.0L},     {"-.", -0.0L}, {"e5", 0.0L},    {"-e5", -0.0L},  {"1E+2", 100.0L},
        {"0e5120", HUGE_VALL}, {"-1e6000", -HUGE_VALL}, {"1e-5000", 0.0L}, {"-1e-5000", -0.0L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ReadResult r = readNumber(c.text);
        ASSERT_EQ(r.errorPosition, 0u);
        EXPECT_TRUE(sameBits(r.value.value(), c.value)) << r.value.value();
    }
}

// Up to 19 digits fit a 64-bit significand, and so does 10^27 once its factors of two are taken
// out. One multiplication or division of two exact numbers rounds only once, so the result should
// equal the correctly rounded one bit for bit.
TEST(ReadNumber, AgreesWithGlibcOnShortDecimals) {
    std::mt19937_64 random(20261215);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int n = 0; n < 200000; ++n) {
        const int digitCount = pick(1, 19);
        std::string digits;
        for (int i = 0; i < digitCount; ++i) digits += static_cast<char>('0' + pick(0, 9));
        const int fractionDigits = pick(0, digitCount);
        const int scale = pick(-27, 27);
        // Adding the fraction digits cancels the shift made by the point, so scale alone is the
        // power applied to the digits. For "12345" with 2 fraction digits and scale 3 the text is
        // 123.45e5, which is 12345 times 10^3.
        const int exponent = scale + fractionDigits;
        std::string text = pick(0, 1) ? "-" : "";
        text += digits.substr(0, static_cast<std::size_t>(digitCount - fractionDigits));
        if (fractionDigits > 0) text += "." + digits.substr(static_cast<std::size_t>(digitCount - fractionDigits));
        text += "e" + std::to_string(exponent);

        const ReadResult r = readNumber(text);
        ASSERT_EQ(r.errorPosition, 0u) << text;
        ASSERT_TRUE(sameBits(r.value.value(), glibc(text))) << text;
    }
}

// The shortcut for common texts gives what reading digit by digit gives: the same bits, the
// same error position, the same fault. The texts cluster around the shortcut's edges: 19 and
// 20 digits, exponents of four and five digits, scales near 32, and a stray character anywhere.
TEST(ReadNumber, TheShortcutAgreesWithReadingDigitByDigit) {
    std::mt19937_64 random(20261216);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const auto digits = [&](int count) {
        std::string d;
        for (int i = 0; i < count; ++i) d += static_cast<char>('0' + pick(0, 9));
        return d;
    };
    const char* const signs[] = {"", "", "-", "+"};
    const char* const strays[] = {" ", ".", "e", "-", "x", "\0", "9", "\xff"};
    for (int n = 0; n < 300000; ++n) {
        std::string text = signs[pick(0, 3)] + digits(pick(0, 21));
        // The point may land anywhere, even before the sign, so some of these texts are errors on
        // purpose.
        if (pick(0, 3) != 0) text.insert(static_cast<std::size_t>(pick(0, static_cast<int>(text.size()))), ".");
        if (pick(0, 1)) text += (pick(0, 1) ? "e" : "E") + std::string(signs[pick(0, 3)]) + digits(pick(0, 6));
        if (pick(0, 7) == 0) {
            const char* stray = strays[pick(0, 7)];
            // strlen gives 0 for the "\0" entry, so 1 is added there to insert the NUL character
            // itself.
            text.insert(static_cast<std::size_t>(pick(0, static_cast<int>(text.size()))), stray, std::strlen(stray) + (*stray == 0));
        }
        SCOPED_TRACE("text '" + text + "'");
        std::optional<FaultKind> fault, referenceFault;
        ReadResult r, reference;
        try { r = readNumber(text); } catch (const FloatingPointFault& f) { fault = f.kind(); }
        try { reference = ReadNumberDigitByDigit(text); } catch (const FloatingPointFault& f) { referenceFault = f.kind(); }
        // Faults are compared first. A call that threw leaves its result as it was initialised, so
        // the values are compared only when neither reader threw or reported an error.
        ASSERT_EQ(fault, referenceFault);
        ASSERT_EQ(r.errorPosition, reference.errorPosition);
        if (r.errorPosition == 0 && !fault) {
            ASSERT_TRUE(sameBits(r.value.value(), reference.value.value()));
        }
    }
}

TEST(ReadNumber, PowerTablesAreCorrectlyRounded) {
    // "1eN" multiplies 1 by exactly one table entry for these N.
    std::vector<int> exponents;
    // The three loops follow a split of the exponent into a part below 32, a multiple of 32 and a
    // multiple of 512: 1000 is 8 + 15 * 32 + 512. Each starts where it does not repeat an earlier
    // entry.
    for (int n = 0; n < 32; ++n) exponents.push_back(n);
    for (int j = 1; j < 16; ++j) exponents.push_back(32 * j);
    for (int k = 1; k < 10; ++k) exponents.push_back(512 * k);
    for (const int n : exponents) {
        const std::string text = "1e" + std::to_string(n);
        EXPECT_TRUE(sameBits(readNumber(text).value.value(), glibc(text))) << text;
    }
}

TEST(ReadNumber, DigitsBeyondTheSignificandAreRoundedAway) {
    // Around 5, neighbouring values are 2^-61 or about 4.3e-19 apart. An extra 1e-19 is less than
    // half a step and disappears, while 1e-18 is more than two steps and must remain visible.
    EXPECT_EQ(readNumber("5.0000000000000000001").value, -readNumber("-5").value);
    EXPECT_NE(readNumber("5.000000000000000001").value, -readNumber("-5").value);
}

TEST(ReadNumber, ScaleIsExactForThousandsOfDigits) {
    const std::string zeros(3000, '0');
    // 0.000...01 (3001 fraction digits) times 10^3002 is 10; the exponent also carries
    // thousands of leading zeros.
    const std::string tiny = "0." + zeros + "1";
    EXPECT_EQ(readNumber(tiny + "e" + zeros + "3002").value, Extended(10.0L));
    EXPECT_EQ(readNumber("-" + tiny + "E+3001").value, Extended(-1.0L));
    // Exponents far beyond any text length saturate instead of wrapping.
    EXPECT_EQ(readNumber("1e" + std::string(40, '9')).value, Extended(HUGE_VALL));
    EXPECT_EQ(readNumber("1e-" + std::string(40, '9')).value, Extended(0.0L));
    // The 3001 fraction digits lower the scale further after the exponent has saturated, and that
    // must not wrap into a large positive one.
    EXPECT_EQ(readNumber(tiny + "e-" + std::string(40, '9')).value, Extended(0.0L));
}

TEST(ReadNumber, OverflowWhileReadingIsAFault) {
    // These overflow in different ways: "2e4932" is less than a factor of two above the largest
    // finite value, and the last text has no exponent at all, only 5001 digits.
    const std::string texts[] = {"1e5000", "2e4932", "-1e5119", "1" + std::string(5000, '0')};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 12));
        try {
            readNumber(text);
            // Reached only if readNumber returned normally. The failure is recorded and the loop
            // goes on to the next text.
            ADD_FAILURE() << "no fault";
        } catch (const FloatingPointFault& f) {
            EXPECT_EQ(f.kind(), FaultKind::Overflow);
        }
    }
    // Just below the top of the range still reads.
    EXPECT_NO_THROW(readNumber("1.18e4932"));
}

}  // namespace
}  // namespace lomivka
