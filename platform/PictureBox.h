// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture control: shows its raster surface unscaled at its top-left corner. The surface
// comes into being at the first use of the canvas, with the picture's size at that moment.

#include <memory>

#include <QWidget>

#include "RasterCanvas.h"
#include "VectorDrawing.h"

namespace lomivka {

class PictureBox final : public QWidget {
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // In device pixels, so the curve stays sharp on a scaled screen.
    QSize pixelSize() const;
    RasterCanvas& raster();
    // The raster with every operation recorded as vector shapes too: what draws on the picture
    // draws here.
    RecordingCanvas& canvas();
    // The drawings since the surface was last cleared, as vector shapes; empty before the
    // surface exists.
    const VectorDrawing& vectorDrawing();
    bool hasSurface() const { return surface_ != nullptr; }
    // Whether the picture shows a drawing now: visible, with a surface.
    bool showsDrawing() const { return surface_ != nullptr && isVisible(); }
    // The picture as the graph engine draws on it.
    Picture& picture() { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class EnginePicture final : public Picture {
    public:
        explicit EnginePicture(PictureBox& box) : box_(box) {}
        int pixelWidth() const override { return box_.pixelSize().width(); }
        int pixelHeight() const override { return box_.pixelSize().height(); }
        void makeVisible() override { box_.setVisible(true); }
        double pixelScale() const override { return box_.devicePixelRatioF(); }
        Canvas& canvas() override { return box_.canvas(); }

    private:
        PictureBox& box_;
    };

    RecordedSurface& surface();  // made at the first use

    EnginePicture picture_{*this};
    std::unique_ptr<RecordedSurface> surface_;
};

}  // namespace lomivka
