// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace lomivka {

// One visitor made of several lambdas, for std::visit over the kinds of a variant.
template <typename... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
// Spelled out: not every compiler deduces an aggregate's template arguments.
template <typename... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

}  // namespace lomivka
