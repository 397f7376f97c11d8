// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadNumber.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace lomivka {

namespace {

#include "PowersOfTen.inc"

// At or beyond this decimal scale the value is +infinity (or 0 for a negative scale).
constexpr std::int64_t kScaleLimit = 5120;
// Exponent digits are only accumulated up to here: any larger exponent lies beyond
// kScaleLimit for every fraction a text held in memory can have.
constexpr std::int64_t kExponentCap = std::int64_t{1} << 59;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ == text_.size(); }
    bool take(char c) {
        if (atEnd() || text_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    bool takeDigit(int& digit) {
        if (atEnd() || !isDigit(text_[pos_])) return false;
        digit = text_[pos_++] - '0';
        return true;
    }
    std::size_t oneBasedPosition() const { return pos_ + 1; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// value := value * 10 + digit, each step rounded to the 64-bit significand. While the whole
// number stays below 2^64 every step is exact, so plain integers give the same result faster.
class DigitAccumulator {
public:
    void add(int digit) {
        if (exact_) {
            if (whole_ <= (UINT64_MAX - 9) / 10) {
                whole_ = whole_ * 10 + static_cast<std::uint64_t>(digit);
                return;
            }
            exact_ = false;
            value_ = Extended(static_cast<long double>(whole_));
        }
        value_ = value_ * Extended(10.0L) + Extended(static_cast<long double>(digit));
    }
    Extended value() const { return exact_ ? Extended(static_cast<long double>(whole_)) : value_; }

private:
    bool exact_ = true;
    std::uint64_t whole_ = 0;
    Extended value_;
};

Extended applyScale(Extended value, std::int64_t scale) {
    if (scale >= kScaleLimit) return Extended(__builtin_huge_vall());
    if (scale <= -kScaleLimit) return Extended(0.0L);
    const auto m = static_cast<std::size_t>(scale < 0 ? -scale : scale);
    if (m < 32) {  // the usual case: one factor at most
        if (m == 0) return value;
        return scale > 0 ? value * Extended(kPow10Units[m]) : value / Extended(kPow10Units[m]);
    }
    const long double factors[] = {kPow10Units[m % 32], kPow10Thirtytwos[(m / 32) % 16],
                                   kPow10FiveTwelves[m / 512]};
    for (const long double factor : factors) {
        if (factor == 1.0L) continue;  // scaling by 1 changes nothing
        value = scale > 0 ? value * Extended(factor) : value / Extended(factor);
    }
    return value;
}

bool isDigitAt(const char* p) { return static_cast<unsigned char>(*p - '0') < 10; }

// The texts people type: an optional sign, at most 19 digits around an optional full stop and
// an optional exponent of at most four digits. The digits fit a 64-bit integer exactly, so the
// value is that integer, one conversion and one scaling, the same steps the general reader
// takes; with a scale below 32 no step can fault. Anything else (blanks, errors, longer
// numbers, larger scales) goes the general way.
std::optional<ReadResult> readShortDecimal(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    if (p == end) return std::nullopt;
    const bool negative = *p == '-';
    if (negative || *p == '+') ++p;

    std::uint64_t whole = 0;  // wraps when there are too many digits: not used then
    const char* const integerStart = p;
    for (; p != end && isDigitAt(p); ++p) whole = whole * 10 + static_cast<unsigned>(*p - '0');
    std::ptrdiff_t digits = p - integerStart, fractionDigits = 0;
    if (p != end && *p == '.') {
        const char* const fractionStart = ++p;
        for (; p != end && isDigitAt(p); ++p) whole = whole * 10 + static_cast<unsigned>(*p - '0');
        fractionDigits = p - fractionStart;
        digits += fractionDigits;
    }
    if (digits == 0 || digits > 19) return std::nullopt;

    std::int64_t exponent = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        const bool negativeExponent = ++p != end && *p == '-';
        if (p != end && (*p == '-' || *p == '+')) ++p;
        const char* const exponentStart = p;
        for (; p != end && isDigitAt(p) && p - exponentStart < 4; ++p) exponent = exponent * 10 + (*p - '0');
        if (p == exponentStart) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
    }
    if (p != end) return std::nullopt;

    const std::int64_t scale = exponent - fractionDigits;
    const long double value = static_cast<long double>(whole);
    long double scaled;
    if (scale > -32 && scale < 32) {  // as applyScale does, without its fault checks: none can fault here
        const long double factor = kPow10Units[scale < 0 ? -scale : scale];
        scaled = scale < 0 ? value / factor : value * factor;
    } else {
        scaled = applyScale(Extended(value), scale).value();
    }
    return ReadResult{Extended(negative ? -scaled : scaled), 0};
}

}  // namespace

ReadResult readNumber(std::string_view text) {
    if (const std::optional<ReadResult> common = readShortDecimal(text)) return *common;
    return ReadNumberDigitByDigit(text);
}

ReadResult ReadNumberDigitByDigit(std::string_view text) {
    Scanner in(text);
    const auto fail = [&in] { return ReadResult{Extended(), in.oneBasedPosition()}; };

    while (in.take(' ')) {
    }
    const bool negative = in.take('-');
    if (!negative) in.take('+');
    if (in.atEnd()) return fail();

    DigitAccumulator digits;
    std::int64_t fractionDigits = 0;
    int d = 0;
    while (in.takeDigit(d)) digits.add(d);
    if (in.take('.')) {
        while (in.takeDigit(d)) {
            digits.add(d);
            ++fractionDigits;
        }
    }

    std::int64_t exponent = 0;
    if (in.take('E') || in.take('e')) {
        const bool negativeExponent = in.take('-');
        if (!negativeExponent) in.take('+');
        if (!in.takeDigit(d)) return fail();
        do {
            if (exponent < kExponentCap) exponent = exponent * 10 + d;
        } while (in.takeDigit(d));
        if (negativeExponent) exponent = -exponent;
    }
    if (!in.atEnd()) return fail();

    const Extended scaled = applyScale(digits.value(), exponent - fractionDigits);
    return ReadResult{negative ? -scaled : scaled, 0};
}

std::optional<long double> readValue(std::string_view text) {
    try {
        const ReadResult read = readNumber(text);
        if (read.errorPosition == 0) return read.value.value();
    } catch (const FloatingPointFault&) {
    }
    return std::nullopt;
}

}  // namespace lomivka
