// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureSurface.h"

#include "engine/GraphDrawing.h"

namespace lomivka {

// Owns the raster and reports what it was made as: make() builds it once, remake() replaces it
// each time. madeRatio_ keeps the ratio of that moment, whatever the screen's scale is later.
SessionSurface::Made PictureSurface::madeAs() const {
    return {raster_->width(), raster_->height(), madeRatio_,
            {raster_->penColour(), raster_->penWidth(), raster_->fontColour()}};
}

SessionSurface::Made PictureSurface::make() {
    if (!raster_) {
        madeRatio_ = picture_.pixelRatio();
        const QSize pixels = picture_.size();
        raster_ = std::make_unique<RasterCanvas>(pixels.width(), pixels.height(), picture_.newFont(), madeRatio_);
    }
    return madeAs();
}

SessionSurface::Made PictureSurface::remake(Colour fontColour, bool widePen) {
    madeRatio_ = picture_.pixelRatio();
    const QSize pixels = picture_.size();
    // The old raster is destroyed here, so references to it must not be kept across this call.
    raster_ = std::make_unique<RasterCanvas>(pixels.width(), pixels.height(), fontColour, madeRatio_);
    const GraphLayout layout(raster_->width(), raster_->height(), madeRatio_);
    raster_->setPenWidth(widePen ? layout.curvePen() : layout.thinPen());
    picture_.hide();
    return madeAs();
}

void PictureSurface::whiten(Coord right, Coord bottom) {
    // Needs a raster, so make() or remake() comes first.
    raster_->setBrushColour(clWhite);
    raster_->fillRect(0, 0, right, bottom);
}

}  // namespace lomivka
