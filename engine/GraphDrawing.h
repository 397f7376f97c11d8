// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DrawingSurface.h"
#include "GraphCounter.h"
#include "Validation.h"

namespace lomivka {

// Draws one graph over what the picture holds and advances the counter; the limit texts
// become the labels as typed. A floating-point fault ends the drawing where it stands (what
// was drawn stays) and propagates.
void DrawGraph(const PlotInput& input, const EntryTexts& texts, Picture& picture, GraphCounter& counter);

}  // namespace lomivka
