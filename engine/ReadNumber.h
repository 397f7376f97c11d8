// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "Extended.h"

namespace lomivka {

struct ReadResult {
    Extended value;
    // 0 when the whole text was read, else the 1-based position where reading stopped.
    std::size_t errorPosition = 0;
};

// Reads a decimal number: leading blanks, optional sign, digits, optional full stop and
// fraction, optional exponent. Throws FloatingPointFault(Overflow) when the value exceeds
// the extended range while it is formed.
ReadResult readNumber(std::string_view text);
// What the whole text reads as, infinity included; nothing where it does not read or overflows.
std::optional<long double> readValue(std::string_view text);

// The same reader without its shortcut for the common short texts, reading digit by digit as
// the syntax goes: the reference ReadNumber always agrees with, bit for bit.
ReadResult ReadNumberDigitByDigit(std::string_view text);

}  // namespace lomivka
