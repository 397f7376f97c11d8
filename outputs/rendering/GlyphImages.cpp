// SPDX-License-Identifier: GPL-3.0-or-later
#include "GlyphImages.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <QPaintEngine>
#include <QPainter>

namespace lomivka {

namespace {

// Room around a glyph's box for hinting to move its outline and for antialiasing, in the
// font's pixels.
constexpr int kMargin = 2;
// Enough for every glyph of a few screens' legends; past it the images are made again.
constexpr std::size_t kMostBytes = 48u << 20;

// Qt places glyphs at positions cut to its fixed point (1/64 of a unit, toward zero).
qreal asQtPlacesIt(qreal position) { return static_cast<int>(position * 64) / qreal(64); }

// x·a/255 for each of the four bytes, two at a time, rounded as Qt's blending rounds it.
QRgb byteMultiply(QRgb x, uint a) {
    uint t = (x & 0xff00ff) * a;
    t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return x | t;
}

// The image's rows as runs of wholly covered pixels and of partly covered ones.
std::vector<GlyphImages::Span> spansOf(const QImage& image) {
    std::vector<GlyphImages::Span> spans;
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const bool opaque = qAlpha(row[x]) == 255;
            int end = x + 1;
            while (end < width && row[end] != 0 && (qAlpha(row[end]) == 255) == opaque) ++end;
            spans.push_back({y, x, end - x, opaque});
            x = end;
        }
    }
    return spans;
}

// Premultiplied source over an opaque screen image, as Qt blends a filled span of coverage: a
// wholly covered pixel takes the colour, a partly covered one is mixed.
void blendOver(QImage& target, const GlyphImages::Filled& glyph, QPoint at) {
    const qsizetype stride = target.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb* const origin = reinterpret_cast<QRgb*>(target.bits()) + at.y() * stride + at.x();
    for (const GlyphImages::Span& span : glyph.spans) {
        const auto* from = reinterpret_cast<const QRgb*>(glyph.pixels.constScanLine(span.y)) + span.x;
        QRgb* to = origin + span.y * stride + span.x;
        if (span.opaque) {
            std::copy_n(from, span.length, to);
            continue;
        }
        for (int x = 0; x < span.length; ++x) to[x] = from[x] + byteMultiply(to[x], 255u - (from[x] >> 24));
    }
}

// The pixels with any coverage; empty for a glyph with no outline.
QRect inked(const QImage& image) {
    const int width = image.width();
    int left = width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* first = std::find_if(row, row + width, [](QRgb p) { return p != 0; });
        if (first == row + width) continue;
        const auto last = std::find_if(std::make_reverse_iterator(row + width), std::make_reverse_iterator(first),
                                       [](QRgb p) { return p != 0; });
        left = std::min(left, static_cast<int>(first - row));
        right = std::max(right, static_cast<int>(last.base() - row) - 1);
        if (top < 0) top = y;
        bottom = y;
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

bool touchesEdge(const QImage& image, const QRect& ink) {
    return !image.rect().adjusted(1, 1, -1, -1).contains(ink);
}

}  // namespace

bool GlyphImages::suits(QPainter& painter) {
    if (painter.paintEngine()->type() != QPaintEngine::Raster ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.pen().style() != Qt::SolidLine ||
        painter.pen().brush().style() != Qt::SolidPattern || painter.pen().color().alpha() != 255 ||
        painter.device()->devType() != QInternal::Image)
        return false;
    const QTransform toDevice = painter.deviceTransform();
    return static_cast<QImage*>(painter.device())->format() == QImage::Format_RGB32 &&
           toDevice.type() <= QTransform::TxScale && toDevice.m11() > 0 && toDevice.m22() > 0;
}

GlyphImages::Placed GlyphImages::place(QPainter& painter, const QRawFont& font, quint32 glyph, QPointF at) {
    const QTransform toDevice = painter.deviceTransform();
    const QPointF origin = toDevice.map(QPointF(asQtPlacesIt(at.x()), asQtPlacesIt(at.y())));
    // Far outside any screen image: nothing of it shows.
    constexpr qreal kFar = 1 << 24;
    if (!(std::abs(origin.x()) < kFar && std::abs(origin.y()) < kFar)) return {nullptr, QPoint(), QRect(), false};
    const QPoint whole(static_cast<int>(std::floor(origin.x())), static_cast<int>(std::floor(origin.y())));
    const Key key{font.familyName() + u'/' + font.styleName(),
                  font.pixelSize(),
                  glyph,
                  toDevice.m11(),
                  toDevice.m22(),
                  origin.x() - whole.x(),
                  origin.y() - whole.y(),
                  painter.pen().color().rgba(),
                  // Qt fills text smooth under either hint, unless the font asks for none.
                  painter.testRenderHint(QPainter::Antialiasing) ||
                      (painter.testRenderHint(QPainter::TextAntialiasing) && !(painter.font().styleStrategy() & QFont::NoAntialias))};
    const Filled& kept = filled(font, key);
    if (kept.pixels.isNull()) return {&kept, whole, kept.ink.translated(whole), false};
    QRect room = static_cast<QImage*>(painter.device())->rect();
    if (painter.hasClipping())
        room &= toDevice.mapRect(painter.clipBoundingRect()).toAlignedRect().adjusted(1, 1, -1, -1);
    const QRect onDevice(whole + kept.offset, kept.pixels.size());
    return {&kept, whole, kept.ink.translated(onDevice.topLeft()), room.contains(onDevice)};
}

void GlyphImages::endFrame() {
    if (bytes_ <= kMostBytes) return;
    filled_.clear();
    outlines_.clear();
    bytes_ = 0;
}

void GlyphImages::copy(QPainter& painter, const Placed& glyph) {
    blendOver(*static_cast<QImage*>(painter.device()), *glyph.filled, glyph.origin + glyph.filled->offset);
}

// The glyph's outline as Qt fills a glyph this large: loaded and hinted once for every place
// the glyph falls on within a pixel.
const QPainterPath& GlyphImages::outlineOf(const QRawFont& font, const Key& key) {
    auto found = outlines_.find({key.face, key.pixelSize, key.glyph});
    if (found == outlines_.end()) {
        QPainterPath outline = font.pathForGlyph(key.glyph);
        outline.setFillRule(Qt::WindingFill);
        found = outlines_.emplace(std::make_tuple(key.face, key.pixelSize, key.glyph), std::move(outline)).first;
    }
    return found->second;
}

// The glyph filled by Qt alone on a clear image at the same fraction of a pixel, from its key
// alone (the colour and smoothing the painter would fill it with), so that its
// coverage, and the colour it leaves, are those where it stands. Not kept when its
// outline reaches the room left around its box: then its ink is only known to lie within a
// wider box, and Qt fills it where it stands.
const GlyphImages::Filled& GlyphImages::filled(const QRawFont& font, const Key& key) {
    if (const auto found = filled_.find(key); found != filled_.end()) return found->second;
    const QTransform scale = QTransform::fromScale(key.scaleX, key.scaleY);
    const QRectF box = scale.mapRect(font.boundingRect(key.glyph)).translated(key.fractionX, key.fractionY);
    const int margin = static_cast<int>(std::ceil(kMargin * std::max(key.scaleX, key.scaleY)));
    const QRect pixels = box.toAlignedRect().adjusted(-margin, -margin, margin, margin);
    QImage image(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (const QPainterPath& outline = outlineOf(font, key); !outline.isEmpty()) {
        QPainter fill(&image);
        fill.setRenderHint(QPainter::Antialiasing, key.antialiased);
        fill.setTransform(QTransform(key.scaleX, 0, 0, key.scaleY, key.fractionX - pixels.left(),
                                     key.fractionY - pixels.top()));
        fill.fillPath(outline, QColor::fromRgba(key.colour));
    }
    const QRect ink = inked(image);
    Filled kept;
    if (ink.isEmpty())
        kept = {};  // a space: nothing to copy, nothing touched
    else if (touchesEdge(image, ink))
        kept = {QImage(), QPoint(), pixels.adjusted(-pixels.width(), -pixels.height(), pixels.width(), pixels.height()), {}};
    else  // only the inked pixels: the rest of the room would be copied for nothing
        kept = {image.copy(ink), pixels.topLeft() + ink.topLeft(), QRect(QPoint(0, 0), ink.size()), {}};
    kept.spans = spansOf(kept.pixels);
    bytes_ += static_cast<std::size_t>(kept.pixels.sizeInBytes());
    return filled_.emplace(key, std::move(kept)).first->second;
}

}  // namespace lomivka
