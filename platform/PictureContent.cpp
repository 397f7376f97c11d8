// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureContent.h"

namespace lomivka {

namespace {

// The raster draws; the scene keeps each step as it is taken.
class SurfaceTarget final : public DrawingTarget, public StepListener {
public:
    // The raster, the scene and the show function are held by reference, so they must outlive the
    // target; drawGraph keeps it only for one call.
    SurfaceTarget(RasterCanvas& raster, Scene& scene, QSize pixels, qreal scale, const std::function<void()>& show)
        : raster_(raster), scene_(scene), pixels_(pixels), scale_(scale), show_(show) {}
    int pixelWidth() const override { return pixels_.width(); }
    int pixelHeight() const override { return pixels_.height(); }
    void makeVisible() override { show_(); }
    double pixelScale() const override { return scale_; }
    Canvas& canvas() override { return raster_; }
    void stepTaken(const GraphStep& step) override { scene_.recordStep(step); }

private:
    RasterCanvas& raster_;
    Scene& scene_;
    QSize pixels_;
    qreal scale_;
    const std::function<void()>& show_;
};

}  // namespace

// The scene takes its size from raster_, which therefore has to be initialised first.
PictureContent::PictureContent(QSize pixels, Color fontColor, qreal pixelRatio)
    : raster_(pixels.width(), pixels.height(), fontColor, pixelRatio),
      scene_(raster_.width(), raster_.height(), pixelRatio) {}

void PictureContent::drawGraph(const PlotInput& input, const EntryTexts& texts, GraphCounter& counter, QSize pixels,
                               qreal scale, const std::function<void()>& show) {
    // The drawing is recorded before DrawGraph runs, so the steps reported during it follow their
    // drawing in the scene. The pen and font are noted as they stand before the drawing can change
    // them.
    scene_.addDrawing({input, texts, pixels.width(), pixels.height(), scale, counter.penColour(),
                       {raster_.penColor(), raster_.penWidth(), raster_.fontColor()}});
    SurfaceTarget target(raster_, scene_, pixels, scale, show);
    // The same object is passed twice, as the target and as the listener for steps.
    DrawGraph(input, texts, target, counter, &target);
}

void PictureContent::erase(Coord right, Coord bottom) {
    raster_.setBrushColor(clWhite);
    raster_.fillRect(0, 0, right, bottom);
    // The same rectangle and colour as on the raster, so that both hold the same erasure.
    scene_.addFill({0, 0, right, bottom, clWhite});
}

}  // namespace lomivka
