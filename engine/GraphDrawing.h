#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DrawingSurface.h"
#include "Validation.h"

namespace lomivka {

// The limit texts exactly as typed; they become the axis labels.
struct LimitTexts {
    std::string xMin, xMax, yMin, yMax;
};

Color penColorFor(std::int32_t graphCounter);
// Adds one, wrapping like the 32-bit counter it is.
void advanceGraphCounter(std::int32_t& graphCounter);

// Draws one graph over what the picture holds and advances graphCounter. A floating-point
// fault ends the drawing where it stands (what was drawn stays) and propagates.
void DrawGraph(const PlotInput& input, const LimitTexts& labels, Picture& picture,
               std::int32_t& graphCounter);

// Where the ticks of one axis fall: offset(k) = trunc(k (n - 1) / (high - low)) for every
// whole k from trunc(low) to trunc(high). Ticks sharing an offset draw the same pixels and
// those outside [firstVisible, lastVisible] draw none, so only the distinct visible offsets
// are listed; the work is bounded by the visible span, not by the number of whole numbers.
struct TickPlan {
    std::vector<std::int64_t> visibleOffsets;  // increasing
    std::int64_t lastOffset = 0;               // of k = trunc(high), drawn last
};
TickPlan planTicks(Extended low, Extended high, int n, std::int64_t firstVisible,
                   std::int64_t lastVisible);

}  // namespace lomivka
