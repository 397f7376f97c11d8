// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A figure painted by any QPainter: the screen's projector view, PDF, print and PNG.

#include "DisplayList.h"

#include "GlyphImages.h"
#include "LineOutlines.h"

class QPainter;

namespace lomivka {

// What a view that paints figure after figure keeps between them, so that a figure drawn again
// costs little more than what changed, with the same pixels.
struct PaintMemory {
    GlyphImages glyphs;
    LineOutlines lines;
};

// Paints the figure in its own units from (0, 0), white first, with what memory keeps, when
// given, and keeping what it will need again.
void paintFigure(QPainter& painter, const Figure& figure, PaintMemory* memory = nullptr);

}  // namespace lomivka
