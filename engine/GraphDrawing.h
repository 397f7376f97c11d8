#pragma once

#include <cstdint>

#include "DrawingSurface.h"
#include "Validation.h"

namespace lomivka {

Color penColorFor(std::int32_t graphCounter);
// Adds one, wrapping like the 32-bit counter it is.
void advanceGraphCounter(std::int32_t& graphCounter);

// Draws one graph over what the picture holds and advances graphCounter; the limit texts
// become the labels as typed. A floating-point fault ends the drawing where it stands (what
// was drawn stays) and propagates.
void DrawGraph(const PlotInput& input, const EntryTexts& texts, Picture& picture,
               std::int32_t& graphCounter);

}  // namespace lomivka
