// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How each drawing's line looks on a page: its colour as paper shows it and a dash pattern that
// tells it from the others, in colour and in black and white.

#include <cstddef>
#include <vector>

#include "DisplayList.h"
#include "engine/Colors.h"
#include "engine/Scene.h"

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
    std::vector<qreal> lengths;  // dash and gap lengths in designed pixels; empty: solid
};
// Every pattern a page tells lines apart by, each different from the others: first those of
// the colours of the sequence, by their place in it (black solid), then more.
const std::vector<LinePattern>& linePatterns();

// How a drawing's line looks on a page: its colour and its pattern (an index of linePatterns()).
struct LineLook {
    Color colour;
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
Color readableOnWhite(Color colour);
inline constexpr double kLeastContrastOnWhite = 3.0;
// The contrast of a colour against white, as the WCAG defines it (1 to 21).
double contrastOnWhite(Color colour);

// The pattern a curve of this colour is drawn with in black and white, in designed pixels
// times scale; solid (empty) for the first colour of the sequence.
std::vector<qreal> dashPattern(Color pen, qreal scale);
// A pattern's lengths in designed pixels times scale.
std::vector<qreal> dashPattern(std::size_t pattern, qreal scale);

// A pattern's period, in designed pixels.
qreal periodOf(const LinePattern& pattern);
// A colour as the ink shows it: readable on white, or black.
Color inked(Color colour, Ink ink);

}  // namespace lomivka
