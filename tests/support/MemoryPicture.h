// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture without a window: the same surface as on screen, recording vector shapes as the
// picture control does, for drawing off screen.

#include <memory>

#include "platform/VectorDrawing.h"

namespace lomivka {

class MemoryPicture final : public Picture {
public:
    MemoryPicture(int width, int height, Color initialFontColor)
        : width_(width), height_(height), fontColor_(initialFontColor) {}

    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }
    void makeVisible() override { visible_ = true; }
    bool visible() const { return visible_; }
    Canvas& canvas() override { return recorder(); }

    RasterCanvas& raster() { return surface().raster(); }
    RecordingCanvas& recorder() { return surface().canvas(); }
    const VectorDrawing& vectors() { return surface().vectors(); }

private:
    int width_, height_;
    Color fontColor_;
    bool visible_ = false;
    RecordedSurface& surface() {
        if (!surface_) surface_ = std::make_unique<RecordedSurface>(width_, height_, fontColor_, 1.0);
        return *surface_;
    }

    std::unique_ptr<RecordedSurface> surface_;
};

}  // namespace lomivka
