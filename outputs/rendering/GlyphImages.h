// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Large glyphs kept as the pixels one fill of their outline leaves, so that a glyph met again at
// the same fraction of a pixel is copied instead of filled: a projector's legend at 4K is the
// same dozen digits, each over 70 pixels tall, which Qt fills outline by outline every time.
// A copy is the glyph as Qt fills it at its own place but for a few edge pixels, a few levels
// in 255 apart: Qt rounds the outline's points to its fixed point after adding the place, and
// the rounding of a sum depends on its size.

#include <cstddef>
#include <map>
#include <tuple>
#include <vector>

#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRawFont>
#include <QRect>
#include <QString>

class QPainter;

namespace lomivka {

class GlyphImages {
public:
    // A row's pixels in the image, all covered, or all wholly covered.
    struct Span {
        int y, x, length;
        bool opaque;
    };
    struct Filled {
        QImage pixels;  // the colour premultiplied by each pixel's coverage; none: not kept
        QPoint offset;  // of its top left from the glyph's whole-pixel origin
        QRect ink;      // its pixels with any coverage
        std::vector<Span> spans;  // of pixels with coverage, so that a copy skips the rest
    };
    // A glyph where it falls on the device.
    struct Placed {
        const Filled* filled;
        QPoint origin;  // the whole pixel of the glyph's origin
        QRect ink;      // the device pixels it inks, or may ink when it is not kept
        bool copyable;  // kept, and wholly inside the image and the painter's clip
    };

    // Whether the painter fills glyphs as the kept images do: into a screen image, in a solid
    // opaque colour, without rotation.
    static bool suits(QPainter& painter);
    // The glyph as the painter would fill it at `at` (the baseline's start, in its units); one
    // far outside any image inks nothing.
    Placed place(QPainter& painter, const QRawFont& font, quint32 glyph, QPointF at);
    // Copies a copyable glyph onto the painter's image, blended as the painter blends a fill.
    static void copy(QPainter& painter, const Placed& glyph);
    // Forgets every glyph once they take too much memory; never within a frame, whose placed
    // glyphs point at them.
    void endFrame();

private:
    struct Key {
        QString face;
        qreal pixelSize;
        quint32 glyph;
        qreal scaleX, scaleY;        // the device's scale
        qreal fractionX, fractionY;  // of the glyph's origin on the device
        QRgb colour;
        bool antialiased;
        bool operator<(const Key& o) const {
            return std::tie(face, pixelSize, glyph, scaleX, scaleY, fractionX, fractionY, colour, antialiased) <
                   std::tie(o.face, o.pixelSize, o.glyph, o.scaleX, o.scaleY, o.fractionX, o.fractionY, o.colour,
                            o.antialiased);
        }
    };
    const QPainterPath& outlineOf(const QRawFont& font, const Key& key);
    const Filled& filled(const QRawFont& font, const Key& key);

    std::map<std::tuple<QString, qreal, quint32>, QPainterPath> outlines_;  // by face, size and glyph
    std::map<Key, Filled> filled_;
    std::size_t bytes_ = 0;
};

}  // namespace lomivka
