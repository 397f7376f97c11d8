// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoefficientStep.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "ReadNumber.h"

namespace lomivka {

namespace {

// A finite value the text reads as; nothing where it does not read or is too large to step.
std::optional<long double> readFinite(std::string_view text) {
    const std::optional<long double> value = readValue(text);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

constexpr int kMostDecimals = 18;
// Exact in 80 bits: 10^18 < 2^63.
constexpr long double kPowersOfTen[kMostDecimals + 1] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                                         1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                                         1e14L, 1e15L, 1e16L, 1e17L, 1e18L};
constexpr long double kLimit = 9223372036854775807.0L;  // 2^63 - 1, exact in 80 bits

// count·10^-decimals as a decimal with a full stop, trailing zeros dropped.
std::string gridText(std::int64_t count, int decimals) {
    const bool negative = count < 0;
    // The magnitude as unsigned: the most negative count has no positive partner.
    const std::uint64_t magnitude = negative ? 0u - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    std::string digits = std::to_string(magnitude);
    if (digits.size() <= static_cast<std::size_t>(decimals)) digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    std::string fraction = digits.substr(whole.size());
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    const std::string text = fraction.empty() ? whole : whole + '.' + fraction;
    return negative && magnitude != 0 ? '-' + text : text;
}

}  // namespace

std::optional<std::string> steppedCoefficient(std::string_view text, int decimals, int direction) {
    const std::optional<long double> value = readFinite(text);
    if (!value || decimals < 0 || decimals > kMostDecimals || (direction != 1 && direction != -1)) return std::nullopt;
    // The value is written with as many decimals as it needs, at least the step's, so that the
    // step adds exactly: -2.5 by 1 is -1.5, 1.234 by 0.1 is 1.334. "0.3" times ten lands a unit
    // of the last place off 3: within a few such units a value counts as written so.
    for (int places = decimals; places <= kMostDecimals; ++places) {
        const long double scaled = *value * kPowersOfTen[places];
        if (!(std::fabs(scaled) < kLimit)) return std::nullopt;
        const long double nearest = std::nearbyint(scaled);
        if (std::fabs(scaled - nearest) > std::fabs(scaled) * 0x1p-58L) continue;
        const long double next = nearest + direction * kPowersOfTen[places - decimals];
        if (!(std::fabs(next) < kLimit)) return std::nullopt;
        return gridText(static_cast<std::int64_t>(next), places);
    }
    // More decimals than any step needs (1e-300): to the step's next multiple.
    const long double scaled = *value * kPowersOfTen[decimals];
    return gridText(static_cast<std::int64_t>(direction > 0 ? std::ceil(scaled) : std::floor(scaled)), decimals);
}

long double sweptCoefficient(long double range, double elapsedSeconds, double periodSeconds) {
    if (!(periodSeconds > 0) || !std::isfinite(elapsedSeconds)) return -range;
    // The phase runs 0 → 1 → 0 over a period: -range to range and back.
    const double cycle = std::fmod(std::fabs(elapsedSeconds), periodSeconds) / periodSeconds;
    const long double phase = cycle < 0.5 ? 2 * cycle : 2 * (1 - cycle);
    return range * (2 * phase - 1);  // never 2·range, which may pass the largest value
}

long double sweepRange(std::string_view aText, long double defaultRange) {
    const std::optional<long double> a = readFinite(aText);
    return a && *a != 0 ? std::fabs(*a) : defaultRange;
}

}  // namespace lomivka
