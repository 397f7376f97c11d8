// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state a run keeps between drawings: the counter that picks the pen colour of the next
// drawing. A successful drawing and a new entry advance it, wrapping like the 32-bit integer it
// is; an erase resets it.

#include <cstdint>
#include <iterator>

#include "Colours.h"

namespace lomivka {

// Pen colours by the counter's value; every other value draws in black.
inline constexpr Colour kPenColours[] = {clBlack, clRed,    clGreen,  clBlue,   clYellow,
                                        clGray,  clPurple, clMaroon, clFuchsia};
inline constexpr Colour kPenColourBeyondTable = clBlack;

constexpr Colour penColourFor(std::int32_t counter) {
    return counter >= 0 && counter < static_cast<std::int32_t>(std::size(kPenColours))
               ? kPenColours[counter]
               : kPenColourBeyondTable;
}

class GraphCounter {
public:
    std::int32_t value() const { return value_; }
    Colour penColour() const { return penColourFor(value_); }
    void advance() { value_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(value_) + 1u); }
    void reset() { value_ = 0; }
    // Sets up a state directly, as the tests that draw in a given colour do.
    void set(std::int32_t value) { value_ = value; }

private:
    std::int32_t value_ = 0;
};

}  // namespace lomivka
