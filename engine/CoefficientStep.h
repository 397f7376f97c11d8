// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turning a: the coefficient stepped by keys to the next multiple of a power of ten, written as
// the short decimal the number reader takes back exactly; and a swept to and fro for a class.

#include <optional>
#include <string>
#include <string_view>

namespace lomivka {

// The text a holds after one step up (direction +1) or down (-1) by 10^-decimals, the step
// added exactly to the value as written with up to 18 decimals (one needing more moves to the
// step's next multiple). Nothing when the text does not read, or when the value lies beyond a
// step's reach (its count of the smallest decimal would leave the 64-bit integers, where a step
// of this size no longer changes the number).
std::optional<std::string> steppedCoefficient(std::string_view text, int decimals, int direction);

// a while it sweeps from -range to range and back over period seconds, elapsed seconds after it
// began (a whole number of periods later it begins again).
long double sweptCoefficient(long double range, double elapsedSeconds, double periodSeconds);

// The range a sweeps over: |a| of the text when it reads as a finite a other than 0, else the
// default range.
long double sweepRange(std::string_view aText, long double defaultRange);

}  // namespace lomivka
