#pragma once
// The picture control: shows its raster surface unscaled at its top-left corner. The surface
// comes into being at the first use of the canvas, with the picture's size at that moment.

#include <memory>

#include <QWidget>

#include "RasterCanvas.h"

namespace lomivka {

class PictureBox final : public QWidget, public Picture {
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Sizes in device pixels, so the curve stays sharp on a scaled screen.
    int width() const override;
    int height() const override;
    void setVisible(bool visible) override { QWidget::setVisible(visible); }
    Canvas& canvas() override { return raster(); }

    RasterCanvas& raster();
    bool hasSurface() const { return surface_ != nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<RasterCanvas> surface_;
};

}  // namespace lomivka
