// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shape of a drawn parabola in terms a pupil can picture without seeing it: which way it
// opens, how steep it is against y = x², and where it leaves the picture.

#include <string>

#include "Validation.h"

namespace lomivka {

enum class Opening { Up, Down };
enum class Steepness { Flatter, AsSteep, Steeper };  // than y = x²
// The edge the curve leaves through: the top (opening up) or bottom edge, the side edges, or
// exactly the corners.
enum class CurveExit { TopOrBottom, Sides, Corners };

// A positive number kept as its decimal logarithm, so that any quotient of the limits and a
// has a value.
struct Magnitude {
    long double log10;
};

struct CurveShape {
    Opening opening;
    Steepness steepness;
    CurveExit exit;
    // Through the top or bottom: the |x| where it crosses that edge; through the sides or
    // corners: the |y| at which it crosses them.
    Magnitude at;
};

// The limits are symmetric about the origin and a is not zero, as validated: the vertex is
// always inside the picture.
CurveShape shapeOf(const PlotInput& input);

// A finite magnitude rounded to three (or `significant`, 1 to 9) significant digits: the digits
// without trailing zeros and the power of ten the first digit stands for (4.47 is {"447", 0};
// 0.0125 is {"125", -2}).
struct RoundedMagnitude {
    std::string digits;
    int exponent;
};
RoundedMagnitude roundedMagnitude(Magnitude m, int significant = 3);

}  // namespace lomivka
