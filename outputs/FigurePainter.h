// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A figure painted by any QPainter: the screen's projector view, PDF, print and PNG.

#include "DisplayList.h"

class QPainter;

namespace lomivka {

// Paints the figure in its own units from (0, 0), white first.
void paintFigure(QPainter& painter, const Figure& figure);

}  // namespace lomivka
