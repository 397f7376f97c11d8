// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>
#include <cstdint>

namespace lomivka {

// An RGB value of three 8-bit channels, black by default, with named constants that are usable at
// compile time and are one object across all source files.
struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(Color, Color) = default;
};

inline constexpr Color clBlack{0, 0, 0};
inline constexpr Color clRed{255, 0, 0};
// Green at 128, not full strength: comparing it with {0, 255, 0} gives false.
inline constexpr Color clGreen{0, 128, 0};
inline constexpr Color clBlue{0, 0, 255};
inline constexpr Color clYellow{255, 255, 0};
inline constexpr Color clGray{128, 128, 128};
inline constexpr Color clPurple{128, 0, 128};
inline constexpr Color clMaroon{128, 0, 0};
inline constexpr Color clFuchsia{255, 0, 255};
inline constexpr Color clWhite{255, 255, 255};
inline constexpr Color clSilver{192, 192, 192};

}  // namespace lomivka
