#include "ReadNumber.h"

#include <cstdint>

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
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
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

Extended applyScale(Extended value, std::int64_t scale) {
    if (scale >= kScaleLimit) return Extended(__builtin_huge_vall());
    if (scale <= -kScaleLimit) return Extended(0.0L);
    const auto m = static_cast<std::size_t>(scale < 0 ? -scale : scale);
    const Extended factors[] = {
        kPow10Units[m % 32],
        kPow10Thirtytwos[(m / 32) % 16],
        kPow10FiveTwelves[m / 512],
    };
    for (std::size_t f = 0; f < 3; ++f) {
        if (f > 0 && factors[f] == Extended(1.0L)) continue;
        value = scale > 0 ? value * factors[f] : value / factors[f];
    }
    return value;
}

}  // namespace

ReadResult ReadNumber(std::string_view text) {
    Scanner in(text);
    const auto fail = [&in] { return ReadResult{Extended(), in.oneBasedPosition()}; };

    while (in.take(' ')) {
    }
    const bool negative = in.take('-');
    if (!negative) in.take('+');
    if (in.atEnd()) return fail();

    Extended digits;
    std::int64_t fractionDigits = 0;
    int d = 0;
    while (in.takeDigit(d)) digits = digits * Extended(10.0L) + Extended(d);
    if (in.take('.')) {
        while (in.takeDigit(d)) {
            digits = digits * Extended(10.0L) + Extended(d);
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

    const Extended scaled = applyScale(digits, exponent - fractionDigits);
    return ReadResult{negative ? -scaled : scaled, 0};
}

}  // namespace lomivka
