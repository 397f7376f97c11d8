// SPDX-License-Identifier: GPL-3.0-or-later
#include "RasterCanvas.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "ColourConversion.h"
#include "Fonts.h"
#include "LineRaster.h"

namespace lomivka {

int pointsToPixels(int points, qreal pixelRatio) { return qRound(points * pixelRatio * 96.0 / 72.0); }

RasterCanvas::RasterCanvas(int width, int height, Colour fontColour, qreal pixelRatio)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), toRgb(clWhite)),
      penWidth_(std::max(1, qRound(pixelRatio))), fontColour_(fontColour), pixelRatio_(pixelRatio) {
    if (!pixels_.empty())
        image_ = QImage(reinterpret_cast<uchar*>(pixels_.data()), width_, height_,
                        width_ * static_cast<int>(sizeof(std::uint32_t)), QImage::Format_RGB32);
}

Colour RasterCanvas::pixel(int x, int y) const {
    return fromRgb(pixels_[index(x, y)]);
}

void RasterCanvas::moveTo(Coord x, Coord y) {
    penX_ = x;
    penY_ = y;
}

RasterCanvas::LineClip RasterCanvas::lineClip() const {
    if (penWidth_ <= 1) return {false, ClipRect{0, 0, width_ - 1, height_ - 1}};
    // A wide pen stamps its square around centre pixels up to its reach off the surface.
    const StampReach r = stampReach(penWidth_);
    return {true, ClipRect{-r.high, -r.high, width_ - 1 - r.low, height_ - 1 - r.low}};
}

void RasterCanvas::lineTo(Coord x, Coord y) {
    const std::uint32_t c = toRgb(penColour_);
    const LineClip clip = lineClip();
    if (penWidth_ <= 1) {
        rasterizeLine(penX_, penY_, x, y, clip.includeEnd, clip.rect, [&](Coord px, Coord py) { plot(px, py, c); });
    } else {
        // A wide pen stamps a square of its width on every pixel of the centre line, end points
        // included: the 3-pixel pen draws strokes 3 pixels wide with square ends.
        const StampReach r = stampReach(penWidth_);
        rasterizeLine(penX_, penY_, x, y, clip.includeEnd, clip.rect, [&](Coord px, Coord py) {
            for (int dy = r.low; dy <= r.high; ++dy)
                for (int dx = r.low; dx <= r.high; ++dx) plot(px + dx, py + dy, c);
        });
    }
    moveTo(x, y);
}

QFont RasterCanvas::font() const { return surfaceFont(fontPixelSize()); }

QFont RasterCanvas::surfaceFont(int pixelSize) {
    QFont f = Fonts::ofApplication().surface(pixelSize);
    // Whole pixels, as a bitmap face draws them: the labels stay crisp and their pixels exact.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

RasterCanvas::TextPlacement RasterCanvas::placeTextOn(QSize surface, int pixelSize, Coord x, Coord y,
                                                      const QString& s) {
    const QFontMetrics metrics(surfaceFont(pixelSize));
    const int cellWidth = metrics.horizontalAdvance(s);
    // Text far off the surface draws nothing; only the current position moves.
    const bool nearSurface = x > -cellWidth && x < surface.width() && y > -metrics.height() && y < surface.height();
    // A cell far off has no place in int coordinates, and needs none.
    return {nearSurface && !surface.isEmpty(),
            QRect(static_cast<int>(nearSurface ? x : 0), static_cast<int>(nearSurface ? y : 0), cellWidth,
                  metrics.height()),
            metrics.ascent(), cellWidth};
}

RasterCanvas::TextPlacement RasterCanvas::placeText(Coord x, Coord y, const QString& s) const {
    return placeTextOn(image_.isNull() ? QSize() : QSize(width_, height_), fontPixelSize(), x, y, s);
}

void RasterCanvas::textOut(Coord x, Coord y, std::string_view text) {
    writeText(x, y, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

RasterCanvas::TextPlacement RasterCanvas::writeText(Coord x, Coord y, const QString& s) {
    const TextPlacement place = placeText(x, y, s);
    if (place.drawn) {
        QPainter painter(&image_);
        painter.fillRect(place.cell, toQColor(brushColour_));
        painter.setFont(font());
        painter.setPen(toQColor(fontColour_));
        painter.drawText(place.cell.x(), place.cell.y() + place.ascent, s);
    }
    moveTo(x + place.advance, y);
    return place;
}

void RasterCanvas::fillRect(Coord left, Coord top, Coord right, Coord bottom) {
    const Coord x0 = std::max<Coord>(left, 0), x1 = std::min<Coord>(right, width_);
    const Coord y0 = std::max<Coord>(top, 0), y1 = std::min<Coord>(bottom, height_);
    if (x0 >= x1) return;
    for (Coord y = y0; y < y1; ++y)
        std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(index(x0, y)),
                  pixels_.begin() + static_cast<std::ptrdiff_t>(index(x1, y)), toRgb(brushColour_));
}

}  // namespace lomivka
