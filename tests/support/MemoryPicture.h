// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture without a window: the same surface as on screen, recording vector shapes as the
// picture control does, for drawing off screen.

#include <memory>

#include "platform/RasterCanvas.h"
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

    RasterCanvas& raster() {
        if (!surface_) {
            surface_ = std::make_unique<RasterCanvas>(width_, height_, fontColor_);
            vectors_ = std::make_unique<VectorDrawing>(QSize(width_, height_), 1.0);
            recorder_ = std::make_unique<RecordingCanvas>(*surface_, *vectors_);
        }
        return *surface_;
    }
    RecordingCanvas& recorder() {
        raster();
        return *recorder_;
    }
    const VectorDrawing& vectors() {
        raster();
        return *vectors_;
    }

private:
    int width_, height_;
    Color fontColor_;
    bool visible_ = false;
    std::unique_ptr<RasterCanvas> surface_;
    std::unique_ptr<VectorDrawing> vectors_;
    std::unique_ptr<RecordingCanvas> recorder_;
};

}  // namespace lomivka
