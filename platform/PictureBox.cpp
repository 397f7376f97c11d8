#include "PictureBox.h"

#include <QPainter>

#include "SystemColors.h"

namespace lomivka {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

int PictureBox::width() const { return qRound(QWidget::width() * devicePixelRatioF()); }
int PictureBox::height() const { return qRound(QWidget::height() * devicePixelRatioF()); }

RasterCanvas& PictureBox::raster() {
    if (!surface_) surface_ = std::make_unique<RasterCanvas>(width(), height(), systemColor(SystemColor::WindowText));
    return *surface_;
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (!surface_ || surface_->image().isNull()) return;
    QImage shown = surface_->image();
    shown.setDevicePixelRatio(devicePixelRatioF());
    QPainter(this).drawImage(0, 0, shown);
}

}  // namespace lomivka
