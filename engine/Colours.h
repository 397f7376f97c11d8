// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>
#include <cstdint>

namespace lomivka {

// The colour that Canvas takes for its pen and font and SurfaceState holds between drawings: three
// 8-bit channels without transparency, plus named constants.
struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
    // Equal only when all three channels match, so clGray equals Colour{128, 128, 128}; no
    // ordering is defined.
    friend constexpr bool operator==(Colour, Colour) = default;
};

inline constexpr Colour clBlack{0, 0, 0};
inline constexpr Colour clRed{255, 0, 0};
inline constexpr Colour clGreen{0, 128, 0};
inline constexpr Colour clBlue{0, 0, 255};
inline constexpr Colour clYellow{255, 255, 0};
inline constexpr Colour clGray{128, 128, 128};
inline constexpr Colour clPurple{128, 0, 128};
inline constexpr Colour clMaroon{128, 0, 0};
inline constexpr Colour clFuchsia{255, 0, 255};
inline constexpr Colour clWhite{255, 255, 255};
inline constexpr Colour clSilver{192, 192, 192};

}  // namespace lomivka
