// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture without a window: the same surface as on screen, for drawing off screen.

#include <memory>

#include "platform/RasterCanvas.h"

namespace lomivka {

class MemoryPicture final : public Picture {
public:
    MemoryPicture(int width, int height, Color initialFontColor)
        : width_(width), height_(height), fontColor_(initialFontColor) {}

    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    void makeVisible() override { visible_ = true; }
    bool visible() const { return visible_; }
    Canvas& canvas() override { return raster(); }

    RasterCanvas& raster() {
        if (!surface_) surface_ = std::make_unique<RasterCanvas>(width_, height_, fontColor_);
        return *surface_;
    }

private:
    int width_, height_;
    Color fontColor_;
    bool visible_ = false;
    std::unique_ptr<RasterCanvas> surface_;
};

}  // namespace lomivka
