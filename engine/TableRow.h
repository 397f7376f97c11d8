// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace lomivka {

// The row of a constant table whose key, as the projection reads it, is the given one. A key
// the table lacks is the program's fault, not the user's: it throws, as at() does, and in a
// constant expression it stops the build, so a static_assert can prove a table complete.
template <typename Table, typename Key, typename Projection>
constexpr const auto& rowOf(const Table& table, const Key& key, Projection projection) {
    const auto found = std::ranges::find(table, key, projection);
    if (found == std::ranges::end(table)) throw std::out_of_range("the table has no row for the key");
    return *found;
}

}  // namespace lomivka
