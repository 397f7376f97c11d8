// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "Extended.h"

namespace lomivka {

// Where the ticks of one axis fall: offset(k) = trunc(k (n - 1) / (high - low)) from the
// centre, for every whole k from trunc(low) to trunc(high). Ticks sharing an offset draw the
// same pixels, so each offset is listed once, in increasing order; the work is bounded by n,
// however many whole numbers the limits hold. Limits of 2^63 or more fault (invalid operation).
std::vector<std::int64_t> tickOffsets(Extended low, Extended high, int n);

}  // namespace lomivka
