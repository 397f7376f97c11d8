// SPDX-License-Identifier: GPL-3.0-or-later
#include "TickPlan.h"

#include <algorithm>
#include <numeric>

namespace lomivka {

std::vector<std::int64_t> tickOffsets(Extended low, Extended high, int n) {
    const std::int64_t k0 = truncToInt64(low);
    const std::int64_t k1 = truncToInt64(high);
    if (k1 < k0) return {};
    const Extended span = Extended::fromInt(n - 1);
    const Extended range = high - low;
    // k (n - 1) is formed in extended precision: exact while |k| (n - 1) < 2^64, that is for
    // |k| up to about 2^54 on the designed picture; beyond that it is rounded, never wrapped.
    const auto offset = [&](std::int64_t k) { return truncToInt64(Extended::fromInt(k) * span / range); };

    const auto count = static_cast<std::uint64_t>(k1) - static_cast<std::uint64_t>(k0) + 1;
    std::vector<std::int64_t> offsets;
    if (count <= static_cast<std::uint64_t>(n)) {
        // Few whole numbers: take each one.
        for (std::int64_t k = k0;; ++k) {
            offsets.push_back(offset(k));
            if (k == k1) break;
        }
        offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
        return offsets;
    }
    // More whole numbers than pixels: then high - low > n - 1, so neighbouring k lie less
    // than one pixel apart and their truncated offsets differ by 0 or 1. Every offset from
    // the first to the last is taken.
    const std::int64_t first = offset(k0), last = offset(k1);
    offsets.resize(static_cast<std::size_t>(last - first + 1));
    std::iota(offsets.begin(), offsets.end(), first);
    return offsets;
}

}  // namespace lomivka
