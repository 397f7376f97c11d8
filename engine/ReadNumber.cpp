// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadNumber.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The digits at the start of eight bytes, taken eight at a time without a branch per digit:
// their value and how many there were.
struct DigitRun {
    std::uint64_t value;
    std::ptrdiff_t length;
};

DigitRun digitRun(const char* p) {
    constexpr std::uint64_t kZeros = 0x3030303030303030;  // '0' in every byte
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    std::uint64_t chunk;
    std::memcpy(&chunk, p, sizeof chunk);
    const std::uint64_t digits = chunk ^ kZeros;  // a digit byte becomes its value, 0 to 9
    // A byte's high bit ends up set when it is no digit (above 9, or above 0x7f already). A carry
    // out of such a byte only disturbs the bytes after it, which are not looked at.
    const std::uint64_t notDigit = ((digits + 0x7676767676767676) | digits) & kHighBits;
    const int length = notDigit == 0 ? 8 : std::countr_zero(notDigit) / 8;
    if (length == 0) return {0, 0};
    // The run's digits in the last bytes with leading zeros before them: an eight-digit number
    // whose first byte is its most significant digit, added up pairwise.
    std::uint64_t v = digits << (8 * (8 - length));
    v = v * 10 + (v >> 8);
    v = (((v & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
         (((v >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
        32;
    return {v, length};
}

constexpr std::uint64_t kPow10Integers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Adds the digits at p to whole (which wraps when there are too many; the caller then does not
// use it), counts them and returns where they end.
const char* readDigits(const char* p, std::uint64_t& whole, std::ptrdiff_t& count) {
    DigitRun run;
    do {
        run = digitRun(p);
        whole = whole * kPow10Integers[run.length] + run.value;
        p += run.length;
        count += run.length;
    } while (run.length == 8);
    return p;
}

// Longest text the common path reads: a sign, 19 digits, a full stop, and an exponent of
// four digits with its letter and sign, with room to spare.
constexpr std::size_t kShortText = 32;

// The texts people type: an optional sign, at most 19 digits around an optional full stop and
// an optional exponent of at most four digits. The digits fit a 64-bit integer exactly, so the
// value is that integer, one conversion and one scaling, the same steps the general reader
// takes; with a scale below 32 no step can fault. Anything else (blanks, errors, longer
// numbers, larger scales) goes the general way. The text is read from a copy padded with zero
// bytes, which are no digits, so runs of digits need no bounds checks.
std::optional<ReadResult> readShortDecimal(std::string_view text) {
    if (text.empty() || text.size() > kShortText) return std::nullopt;
    char buffer[kShortText + 8] = {};
    std::memcpy(buffer, text.data(), text.size());
    const char* p = buffer;
    const char* const end = buffer + text.size();

    const bool negative = *p == '-';
    p += negative | (*p == '+');
    std::uint64_t whole = 0;
    std::ptrdiff_t digits = 0, fractionDigits = 0;
    p = readDigits(p, whole, digits);
    if (*p == '.') p = readDigits(p + 1, whole, fractionDigits);
    digits += fractionDigits;

    const bool hasExponent = (*p == 'e') | (*p == 'E');
    p += hasExponent;
    const bool negativeExponent = hasExponent & (*p == '-');
    p += hasExponent & ((*p == '-') | (*p == '+'));
    const DigitRun exponent = digitRun(p);  // none after the digits when there is no exponent letter
    p += exponent.length;
    if (p != end || digits == 0 || digits > 19 || (hasExponent && (exponent.length == 0 || exponent.length > 4)))
        return std::nullopt;

    const std::int64_t scale =
        (negativeExponent ? -static_cast<std::int64_t>(exponent.value) : static_cast<std::int64_t>(exponent.value)) -
        fractionDigits;
    const long double value = static_cast<long double>(whole);
    long double scaled;
    if (scale > -32 && scale < 32) {
        const long double factor = kPow10Units[scale < 0 ? -scale : scale];
        scaled = scale < 0 ? value / factor : value * factor;
    } else {
        scaled = applyScale(Extended(value), scale).value();
    }
    return ReadResult{Extended(negative ? -scaled : scaled), 0};
}

}  // namespace

ReadResult ReadNumber(std::string_view text) {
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

}  // namespace lomivka
