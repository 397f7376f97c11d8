// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A table of values of the drawn curves, for reading them off without the picture: x at every
// whole number within the limits (a tenth of the range where that gives fewer than three rows),
// never more than a screen reader's listener or a page can take.

#include <optional>
#include <vector>

#include "Validation.h"

namespace lomivka {

inline constexpr std::size_t kMostTableRows = 21;

// The x values, from the left limit to the right: whole numbers, every k-th where there would
// be more than kMostTableRows of them.
std::vector<long double> tableXs(const PlotInput& limits);

struct TableValue {
    std::optional<long double> y;  // none when a·x² overflows
    bool inside;                   // within the curve's own picture
};
// y = a·x², with the same checked arithmetic as the drawing.
TableValue tableValue(const PlotInput& curve, long double x);

}  // namespace lomivka
