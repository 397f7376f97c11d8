// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureBox.h"

#include <QPainter>

#include "AccessibleImage.h"
#include "SystemColors.h"

namespace lomivka {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) { registerAccessibleImages(); }

QSize PictureBox::pixelSize() const {
    const qreal ratio = devicePixelRatioF();
    return QSize(qRound(width() * ratio), qRound(height() * ratio));
}

PictureSurface& PictureBox::makeSurface() {
    if (!surface_)
        surface_ = std::make_unique<PictureSurface>(pixelSize(), systemColor(SystemColor::WindowText), devicePixelRatioF());
    return *surface_;
}

void PictureBox::drawGraph(const PlotInput& input, const EntryTexts& texts, GraphCounter& counter) {
    makeSurface().drawGraph(input, texts, counter, pixelSize(), devicePixelRatioF(), [this] { setVisible(true); });
}

void PictureBox::erase(Coord right, Coord bottom) { makeSurface().erase(right, bottom); }

void PictureBox::paintEvent(QPaintEvent*) {
    if (!surface_ || surface_->raster().image().isNull()) return;
    QImage shown = surface_->raster().image();
    shown.setDevicePixelRatio(devicePixelRatioF());
    QPainter(this).drawImage(0, 0, shown);
}

}  // namespace lomivka
