// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the picture holds, as the outputs read it: the raster of the screen's exact pixels, and
// the scene of the drawings since it was last cleared, from which everything else is rendered.

#include "RasterCanvas.h"
#include "engine/Scene.h"

namespace lomivka {

class PictureContent {
public:
    PictureContent(const RasterCanvas& raster, const Scene& scene) : raster_(raster), scene_(scene) {}
    const RasterCanvas& raster() const { return raster_; }
    const Scene& scene() const { return scene_; }

private:
    const RasterCanvas& raster_;
    const Scene& scene_;
};

}  // namespace lomivka
