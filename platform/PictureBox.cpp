// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureBox.h"

#include <QPainter>

#include "AccessibleImage.h"
#include "SystemColors.h"

namespace lomivka {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) { makeAccessibleImage(*this); }

QSize PictureBox::pixelSize() const {
    const qreal ratio = devicePixelRatioF();
    return QSize(qRound(width() * ratio), qRound(height() * ratio));
}

PictureContent& PictureBox::makeContent() {
    if (!content_)
        content_ = std::make_unique<PictureContent>(pixelSize(), systemColor(SystemColor::WindowText), devicePixelRatioF());
    return *content_;
}

void PictureBox::drawGraph(const PlotInput& input, const EntryTexts& texts, GraphCounter& counter) {
    makeContent().drawGraph(input, texts, counter, pixelSize(), devicePixelRatioF(), [this] { setVisible(true); });
}

void PictureBox::startAfresh(Color fontColour, bool widePen) {
    const qreal ratio = devicePixelRatioF();
    content_ = std::make_unique<PictureContent>(pixelSize(), fontColour, ratio);
    const GraphLayout layout(content_->raster().width(), content_->raster().height(), ratio);
    content_->raster().setPenWidth(widePen ? layout.curvePen() : layout.thinPen());
    setVisible(false);
}

void PictureBox::erase(Coord right, Coord bottom) { makeContent().erase(right, bottom); }

void PictureBox::paintEvent(QPaintEvent*) {
    if (!content_ || content_->raster().image().isNull()) return;
    QImage shown = content_->raster().image();
    shown.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    painter.drawImage(0, 0, shown);
    if (!marker_) return;
    // A ring over the picture, never in its pixels: black inside white, seen on any curve colour.
    const QPointF at = *marker_ / devicePixelRatioF();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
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
