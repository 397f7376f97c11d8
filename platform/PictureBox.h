// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture control: shows its raster surface unscaled at its top-left corner. The surface is
// made explicitly, at the first drawing or erase, with the picture's size at that moment.

#include <functional>
#include <memory>
#include <optional>

#include <QPointF>
#include <QString>

#include <QWidget>

#include "PictureSurface.h"

namespace lomivka {

class PictureBox final : public QWidget {
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // In device pixels, so the curve stays sharp on a scaled screen.
    QSize pixelSize() const;
    // What a drawing session draws on: made at the first drawing or erase, with the picture's size
    // at that moment; a drawing makes the picture visible as its first step.
    SessionSurface& surface() { return surface_; }
    bool hasContent() const { return surface_.made(); }
    // Only while hasContent().
    const RasterCanvas& raster() const { return surface_.raster(); }
    // Whether the picture shows a drawing now: visible, with a surface.
    bool showsDrawing() const { return surface_.made() && isVisible(); }
    // A marker drawn over the picture at a point in the surface's pixels, or none.
    void setMarker(std::optional<QPointF> devicePoint);
    bool hasMarker() const { return marker_.has_value(); }
    // While a curve is explored by keys, the picture's description is only what the
    // exploration says (screen readers read the description as the focus arrives); none: the
    // whole description again. Changing it tells screen readers nothing.
    void setExploringText(std::optional<QString> text) { exploringText_ = std::move(text); }
    const std::optional<QString>& exploringText() const { return exploringText_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureSurface surface_;
    std::optional<QPointF> marker_;
    std::optional<QString> exploringText_;
};

}  // namespace lomivka
