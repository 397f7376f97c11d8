// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How each drawing's line is drawn on a page: the looks themselves (engine/PageLooks.h) as dash
// lengths at a scale and as the ink shows them.

#include <cstddef>
#include <vector>

#include "DisplayList.h"
#include "engine/Colours.h"
#include "engine/PageLooks.h"

namespace lomivka {

// The pattern a curve of this colour is drawn with in black and white, in designed pixels
// times scale; solid (empty) for the first colour of the sequence.
std::vector<qreal> dashPattern(Colour pen, qreal scale);
// A pattern's lengths in designed pixels times scale.
std::vector<qreal> dashPattern(std::size_t pattern, qreal scale);

// A colour as the ink shows it: readable on white, or black.
Colour inked(Colour colour, Ink ink);

}  // namespace lomivka
