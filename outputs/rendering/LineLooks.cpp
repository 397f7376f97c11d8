// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineLooks.h"

namespace lomivka {

// Gives a line its looks for the page: the colour the ink shows, and dash lengths at a scale,
// looked up by pattern number or by the colour's place in the sequence.
Colour inked(Colour c, Ink ink) { return ink == Ink::BlackAndWhite ? clBlack : readableOnWhite(c); }

std::vector<qreal> dashPattern(std::size_t pattern, qreal scale) {
    std::vector<qreal> lengths;
    for (const qreal length : linePatterns().at(pattern).lengths) lengths.push_back(length * scale);
    return lengths;
}

std::vector<qreal> dashPattern(Colour pen, qreal scale) { return dashPattern(placeInSequence(pen), scale); }

}  // namespace lomivka
