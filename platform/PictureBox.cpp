// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureBox.h"

#include <QPainter>

#include "SystemColors.h"

namespace lomivka {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

QSize PictureBox::pixelSize() const {
    const qreal ratio = devicePixelRatioF();
    return QSize(qRound(width() * ratio), qRound(height() * ratio));
}

RasterCanvas& PictureBox::raster() {
    if (!surface_) {
        const QSize size = pixelSize();
        surface_ = std::make_unique<RasterCanvas>(size.width(), size.height(), systemColor(SystemColor::WindowText),
                                                  devicePixelRatioF());
    }
    return *surface_;
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (!surface_ || surface_->image().isNull()) return;
    QImage shown = surface_->image();
    shown.setDevicePixelRatio(devicePixelRatioF());
    QPainter(this).drawImage(0, 0, shown);
}

}  // namespace lomivka
