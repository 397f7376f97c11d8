// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture's surface: the raster a session draws on, made all white at its first use with the
// picture's size at that moment, and never resized.

#include <functional>
#include <memory>

#include <QSize>

#include "RasterCanvas.h"
#include "engine/DrawingSession.h"

namespace lomivka {

class PictureSurface final : public SessionSurface, private DrawingTarget {
public:
    // size: the picture's device pixels now; newFont: what a new surface writes its first labels
    // in; show: makes the picture visible, a drawing's first step; hide: hides it, as a new
    // surface in place of the old is.
    struct Picture {
        std::function<QSize()> size;
        std::function<qreal()> pixelRatio;
        std::function<Colour()> newFont;
        std::function<void()> show, hide;
    };
    explicit PictureSurface(Picture picture) : picture_(std::move(picture)) {}

    bool made() const { return raster_ != nullptr; }
    // Only once made.
    const RasterCanvas& raster() const { return *raster_; }

    Made make() override;
    Made remake(Colour fontColour, bool widePen) override;
    DrawingTarget& target() override { return *this; }
    void whiten(Coord right, Coord bottom) override;

private:
    Made madeAs() const;
    int pixelWidth() const override { return picture_.size().width(); }
    int pixelHeight() const override { return picture_.size().height(); }
    void makeVisible() override { picture_.show(); }
    double pixelScale() const override { return picture_.pixelRatio(); }
    Canvas& canvas() override { return *raster_; }

    Picture picture_;
    std::unique_ptr<RasterCanvas> raster_;
    qreal madeRatio_ = 1.0;
};

}  // namespace lomivka
