// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureBox.h"

#include <QPainter>

#include "AccessibleImage.h"
#include "SystemColours.h"

namespace lomivka {

// Ties a PictureSurface to the widget through callbacks, in the order of Picture's fields, and
// paints the surface's image with an optional ring on top.
PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent),
      surface_({[this] { return pixelSize(); }, [this] { return devicePixelRatioF(); },
                [] { return systemColour(SystemColour::WindowText); }, [this] { setVisible(true); },
                [this] { setVisible(false); }}) {
    makeAccessibleImage(*this);
}

QSize PictureBox::pixelSize() const {
    const qreal ratio = devicePixelRatioF();
    // A width of 101 at a ratio of 1.25 gives 126.25, so 126 device pixels.
    return QSize(qRound(width() * ratio), qRound(height() * ratio));
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (!surface_.made() || surface_.raster().image().isNull()) return;
    QImage shown = surface_.raster().image();
    // The ratio makes one image pixel cover one device pixel. It is set on a copy, so the
    // surface's own image keeps its ratio.
    shown.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    painter.drawImage(0, 0, shown);
    if (!marker_) return;
    // A ring over the picture, never in its pixels: black inside white, seen on any curve colour.
    const QPointF at = *marker_ / devicePixelRatioF();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // White goes first: black, 2 wide, then leaves 1.5 of white on either side.
    for (const auto& [colour, width] : {std::pair{Qt::white, 5.0}, std::pair{Qt::black, 2.0}}) {
        painter.setPen(QPen(colour, width));
        painter.drawEllipse(at, 7.0, 7.0);
    }
}

void PictureBox::setMarker(std::optional<QPointF> devicePoint) {
    marker_ = devicePoint;
    update();
}

}  // namespace lomivka
