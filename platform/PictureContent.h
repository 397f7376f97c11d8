// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the picture holds: its surface, the raster of the screen's exact pixels, and the scene of
// the drawings since it was last cleared, from which everything else is rendered.

#include <functional>

#include <QSize>

#include "RasterCanvas.h"
#include "engine/GraphDrawing.h"
#include "engine/Scene.h"

namespace lomivka {

class PictureContent {
public:
    // All white, in pixels; the font colour is the system's window text until a drawing sets it.
    PictureContent(QSize pixels, Color fontColor, qreal pixelRatio);

    RasterCanvas& raster() { return raster_; }
    const RasterCanvas& raster() const { return raster_; }
    const Scene& scene() const { return scene_; }

    // Draws one graph at the given size and scale (the picture's as the drawing starts) and
    // keeps it in the scene, as far as it got when a fault ends it. show makes the picture
    // visible, as the drawing's first step.
    void drawGraph(const PlotInput& input, const EntryTexts& texts, GraphCounter& counter, QSize pixels, qreal scale,
                   const std::function<void()>& show);
    // Fills [0, right) × [0, bottom) with white, the brush staying white.
    void erase(Coord right, Coord bottom);

private:
    RasterCanvas raster_;
    Scene scene_;
};

}  // namespace lomivka
