// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How each drawing's line looks on a page, as plain data: its colour as paper shows it and a
// dash pattern that tells it from the others, in colour and in black and white. Below the
// windows, so that the words naming a line see the same looks the page draws.

#include <cstddef>
#include <vector>

#include "Colours.h"
#include "Ink.h"
#include "Scene.h"

namespace lomivka {

// A line's dash pattern, told by its parts so that its name can be said: solid, dotted, dashes
// of a length with dots between them, or long and short dashes in turn; sparse ones have wider
// gaps.
struct LinePattern {
    enum class Kind { Solid, Dotted, Dashed, LongAndShort };
    Kind kind = Kind::Solid;
    int dash = 0;   // a dash's length in designed pixels (Dashed)
    int dots = 0;   // dots after each dash (Dashed)
    bool sparse = false;
    std::vector<double> lengths;  // dash and gap lengths in designed pixels; empty: solid
};
// Every pattern a page tells lines apart by, each different from the others: first those of
// the colours of the sequence, by their place in it (black solid), then more.
const std::vector<LinePattern>& linePatterns();
// A pattern's period, in designed pixels.
double periodOf(const LinePattern& pattern);
// A pen's place in the pen table, which is its own pattern's; 0 for a colour outside it.
std::size_t placeInSequence(Colour pen);

// How a drawing's line looks on a page: its colour and its pattern (an index of linePatterns()).
struct LineLook {
    Colour colour;
    std::size_t pattern = 0;
    friend bool operator==(const LineLook&, const LineLook&) = default;
};
// Every drawing's look in the order drawn. In colour a drawing whose colour an earlier one has
// is dashed (a pattern for each round of the colours); in black and white each colour has its
// pattern and every later round a pattern of its own, as long as there are patterns. The same
// curve drawn again in its colour is the same line and keeps its look. Colours are the
// readable ones.
std::vector<LineLook> drawingLooks(const Scene& scene, Ink ink);

// The colour as a page shows it: a colour of too little contrast against white paper (under
// 3:1) darkened in its own hue until it has that much.
Colour readableOnWhite(Colour colour);
inline constexpr double kLeastContrastOnWhite = 3.0;
// The contrast of a colour against white, as the WCAG defines it (1 to 21).
double contrastOnWhite(Colour colour);

}  // namespace lomivka
