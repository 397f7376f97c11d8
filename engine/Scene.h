// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture's drawings since it was last cleared, kept as what determines them: the inputs
// as read, the colours and pens they were drawn with, and how far each got. Everything that
// is not the screen's pixels (files, print, descriptions, the legend) is made from it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "Canvas.h"
#include "GraphDrawing.h"

namespace lomivka {

// What a drawing left on the surface, as its steps recorded it. Labels keep their colour, lines
// the centre pixels their pen inked; the curve only how many columns it placed, since every
// output but the raster draws it smooth.
struct SceneLabel {
    std::size_t index;  // in GraphLayout::labels
    Coord x, y;         // the cell's top-left corner
    std::string text;   // cut to kSceneTextBytes
    Colour colour;
};
struct SceneLine {
    StrokeStep::Part part;
    PixelRun inked;  // ticks in neighbouring columns (rows) are one run
    int penWidth;
    Colour colour;
};
struct SceneCurve {
    int columns;
    int penWidth;
    Colour colour;
};
using SceneMark = std::variant<SceneLabel, SceneLine, SceneCurve>;

struct SceneDrawing {
    PlotInput input;
    EntryTexts texts;  // whole, as typed: a lesson draws them again
    std::int32_t counter = 0;  // the colour counter as the drawing began
    int width, height;  // the surface's pixels as the drawing saw them
    double pixelScale;
    Colour pen;           // axes, curve and ticks
    SurfaceState found;  // the surface's pen and font as the drawing began
    std::vector<SceneMark> marks = {};  // what it drew, in order, as far as it got
    DrawingProgress progress = {};
};

// A rectangle filled on the surface, [left, right) × [top, bottom), clipped to it.
struct SceneFill {
    Coord left, top, right, bottom;
    Colour colour;
};

// The curve's pixel columns the drawing placed: none before the curve's step, all after it.
int curveColumnsDrawn(const SceneDrawing& drawing);

using SceneItem = std::variant<SceneDrawing, SceneFill>;

// A label's text is kept up to this many bytes: longer labels run far past the picture's edge
// anyway, and no page should carry megabytes.
inline constexpr std::size_t kSceneTextBytes = 1024;

class Scene {
public:
    Scene() = default;
    Scene(int width, int height, double pixelScale) : width_(width), height_(height), pixelScale_(pixelScale) {}

    int width() const { return width_; }
    int height() const { return height_; }
    double pixelScale() const { return pixelScale_; }
    const std::vector<SceneItem>& items() const { return items_; }
    std::size_t drawingCount() const { return drawings_; }
    // The drawings among the items, in order.
    std::vector<const SceneDrawing*> drawings() const;
    // Whether every drawing has the same limit texts (true with none).
    bool sameLimits() const { return sameLimits_; }

    // A new drawing, then each step it takes as it takes it: a fault leaves it as far as it got.
    void addDrawing(SceneDrawing drawing);
    void recordStep(const GraphStep& step);
    // A fill of the whole surface leaves nothing of what was there.
    void addFill(SceneFill fill);

private:
    int width_ = 0, height_ = 0;
    double pixelScale_ = 1.0;
    std::vector<SceneItem> items_;
    std::size_t drawings_ = 0;
    bool sameLimits_ = true;
    std::size_t firstIndex_ = 0;
    SurfaceState now_{};  // the last drawing's pen and font while it draws
};

// Cuts UTF-8 text to at most max bytes, at a character's start.
std::string cutUtf8(std::string_view text, std::size_t max);

}  // namespace lomivka
