// SPDX-License-Identifier: GPL-3.0-or-later
#include "VectorDrawing.h"

#include <algorithm>
#include <unordered_map>

#include <QFontMetricsF>
#include <QPainter>

#include "ColorConversion.h"
#include "Fonts.h"

namespace lomivka {

namespace {

// Records what is drawn on a raster as shapes that can be painted again at any scale. The
// recording canvas passes each call on to the raster and adds to the drawing what the raster's
// clip, pen and text placement let through. Strokes and texts hold positions in shared lists of
// points and strings, so those lists and the shapes must change together. Runs that join up grow
// into one stroke, and a shape drawn again over the same place hides the earlier one. Painting and
// compacting both go through that same choice of visible shapes.
QPoint toPoint(std::int64_t x, std::int64_t y) { return {static_cast<int>(x), static_cast<int>(y)}; }

bool touches(QPoint a, QPoint b) { return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1; }

// A shape's identity for hiding: what it covers, whatever its colour.
struct ShapeKey {
    // The key points into the drawing's own list, so it holds only while no shape is added or
    // removed.
    const VectorDrawing* drawing;
    const Shape* shape;

    bool operator==(const ShapeKey& other) const {
        const Shape& a = *shape;
        const Shape& b = *other.shape;
        if (a.index() != b.index()) return false;
        if (const auto* s = std::get_if<Stroke>(&a)) {
            const auto& t = std::get<Stroke>(b);
            const auto& p = drawing->points();
            // The counts are compared first, so the second range is never read past its end.
            return s->width == t.width && s->count == t.count &&
                   std::equal(p.begin() + s->first, p.begin() + s->first + s->count, p.begin() + t.first);
        }
        if (const auto* s = std::get_if<TextCell>(&a)) {
            const auto& t = std::get<TextCell>(b);
            return s->cell == t.cell && s->baseline == t.baseline && s->pixelSize == t.pixelSize &&
                   drawing->textOf(*s) == drawing->textOf(t);
        }
        return std::get<Fill>(a).rect == std::get<Fill>(b).rect;
    }
};

struct ShapeKeyHash {
    // Equal keys must hash alike, so colours are left out here just as in the comparison.
    std::size_t operator()(const ShapeKey& key) const {
        std::size_t h = key.shape->index();
        const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        const auto mixRect = [&mix](QRect r) {
            for (int v : {r.x(), r.y(), r.width(), r.height()}) mix(std::hash<int>{}(v));
        };
        if (const auto* s = std::get_if<Stroke>(key.shape)) {
            mix(std::hash<int>{}(s->width));
            const auto& p = key.drawing->points();
            // x fills the upper 32 bits and y the lower ones; without the unsigned cast a negative
            // y would spread its sign over x.
            for (std::uint32_t i = s->first; i < s->first + s->count; ++i)
                mix(std::hash<std::int64_t>{}((std::int64_t{p[i].x()} << 32) ^ static_cast<std::uint32_t>(p[i].y())));
        } else if (const auto* t = std::get_if<TextCell>(key.shape)) {
            mixRect(t->cell);
            mix(qHash(key.drawing->textOf(*t)));
        } else {
            mixRect(std::get<Fill>(*key.shape).rect);
        }
        return h;
    }
};

}  // namespace

QFont vectorFont(int pixelSize) { return Fonts::ofApplication().scalable(pixelSize); }

// The factor that makes the text exactly as wide as its cell: a cell of 60 with an advance of 50
// gives 1.2. Text with no advance keeps 1.0, which avoids a division by zero.
qreal textWidthScale(const TextCell& cell, const QString& text) {
    const qreal advance = QFontMetricsF(vectorFont(cell.pixelSize)).horizontalAdvance(text);
    return advance > 0 ? cell.cell.width() / advance : 1.0;
}

VectorDrawing::VectorDrawing(QSize size, qreal pixelRatio) : size_(size), pixelRatio_(pixelRatio) {}

// Works only on the stroke whose points end the shared list, since it changes or extends that
// list's tail.
void VectorDrawing::appendPoint(Stroke& stroke, QPoint p) {
    if (stroke.count >= 2) {
        // Three points in a row along one direction keep only the outer two.
        const QPoint a = points_[points_.size() - 2], b = points_.back();
        const std::int64_t ux = b.x() - a.x(), uy = b.y() - a.y(), vx = p.x() - b.x(), vy = p.y() - b.y();
        // A zero cross product means one line, a positive dot product the same direction. From
        // (0,0), (2,0) to (5,0) the products are 0 and 6, so (5,0) replaces (2,0). Turning back
        // from (5,0) to (1,0) gives -20, and the point stays, or the far end would be lost.
        if (ux * vy == uy * vx && ux * vx + uy * vy > 0) {
            points_.back() = p;
            return;
        }
    }
    points_.push_back(p);
    ++stroke.count;
}

void VectorDrawing::addRun(Color colour, int width, QPoint first, QPoint last) {
    Stroke* stroke = shapes_.empty() ? nullptr : std::get_if<Stroke>(&shapes_.back());
    // A run joins the last shape only if that is a stroke of the same pen, its points end the
    // shared list, and the run starts at most one pixel from its end, diagonals included.
    const bool continues = stroke && stroke->colour == colour && stroke->width == width &&
                           stroke->first + stroke->count == points_.size() && touches(points_.back(), first);
    if (!continues) {
        // Compacting rebuilds the lists, so it must come before the new stroke takes its start
        // from the number of points.
        compactWhenGrown();
        shapes_.emplace_back(std::in_place_type<Stroke>, Stroke{colour, width, static_cast<std::uint32_t>(points_.size()), 0});
        stroke = &std::get<Stroke>(shapes_.back());
    }
    // A shared joint is stored once, and a run of one pixel leaves a stroke with a single point.
    if (stroke->count == 0 || points_.back() != first) appendPoint(*stroke, first);
    if (last != first) appendPoint(*stroke, last);
}

void VectorDrawing::addText(QRect cell, int baseline, const QString& text, int pixelSize, Color fontColour,
                            Color brushColour) {
    // Must precede the reading of the text's index, which compacting would change.
    compactWhenGrown();
    shapes_.emplace_back(std::in_place_type<TextCell>,
                         TextCell{cell, baseline, static_cast<std::uint32_t>(texts_.size()), pixelSize, fontColour,
                                  brushColour});
    texts_.push_back(text);
}

void VectorDrawing::compactWhenGrown() {
    // The limit grows with what the last pass kept: 4096 shapes at first, 14096 after a pass that
    // kept 5000. A drawing with little to drop is thus not searched again at every addition.
    if (shapes_.size() < 2 * compactedSize_ + 4096) return;
    std::vector<Shape> kept;
    std::vector<QPoint> keptPoints;
    std::vector<QString> keptTexts;
    // The indices come in ascending order, so the kept shapes stay in drawing order.
    for (const std::size_t i : visibleShapes()) {
        Shape shape = shapes_[i];
        if (auto* s = std::get_if<Stroke>(&shape)) {
            // Taken before the stroke's start is rewritten to its place in the new list.
            const auto from = points_.begin() + s->first;
            s->first = static_cast<std::uint32_t>(keptPoints.size());
            keptPoints.insert(keptPoints.end(), from, from + s->count);
        } else if (auto* t = std::get_if<TextCell>(&shape)) {
            keptTexts.push_back(texts_[t->text]);
            t->text = static_cast<std::uint32_t>(keptTexts.size() - 1);
        }
        kept.push_back(shape);
    }
    shapes_ = std::move(kept);
    points_ = std::move(keptPoints);
    texts_ = std::move(keptTexts);
    compactedSize_ = shapes_.size();
}

void VectorDrawing::addFill(QRect rect, Color colour) {
    if (rect.isEmpty()) return;
    // A fill of the whole surface covers everything before it, so the record starts again with
    // this fill alone.
    if (rect == QRect(QPoint(0, 0), size_)) {
        shapes_.clear();
        points_.clear();
        texts_.clear();
        compactedSize_ = 0;
    }
    shapes_.emplace_back(std::in_place_type<Fill>, Fill{rect, colour});
}

std::vector<std::size_t> VectorDrawing::visibleShapes() const {
    std::unordered_map<ShapeKey, std::size_t, ShapeKeyHash> last;
    last.reserve(shapes_.size());
    // Later equal shapes overwrite the index, leaving the last of each. For A, B and A again in
    // another colour, A maps to 2 and B to 1, so 1 and 2 are shown. The second pass restores the
    // order, which the map doesn't keep.
    for (std::size_t i = 0; i < shapes_.size(); ++i) last[ShapeKey{this, &shapes_[i]}] = i;
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < shapes_.size(); ++i)
        if (last.at(ShapeKey{this, &shapes_[i]}) == i) shown.push_back(i);
    return shown;
}

QRect VectorDrawing::squareOf(const Stroke& stroke) const {
    const QPoint p = points_[stroke.first];
    const int low = stampReach(stroke.width).low;
    return QRect(p.x() + low, p.y() + low, stroke.width, stroke.width);
}

// Shifts the recorded pixels by the same offset on both axes, from the pen's position to the
// middle of its stamp.
QPolygonF VectorDrawing::centreLineOf(const Stroke& stroke) const {
    const double middle = stampReach(stroke.width).middle();
    QPolygonF line;
    line.reserve(stroke.count);
    for (std::uint32_t k = stroke.first; k < stroke.first + stroke.count; ++k)
        line << QPointF(points_[k]) + QPointF(middle, middle);
    return line;
}

void VectorDrawing::paint(QPainter& painter) const {
    painter.save();
    const QRect surface(QPoint(0, 0), size_);
    painter.setClipRect(surface);
    painter.fillRect(surface, Qt::white);
    for (const std::size_t i : visibleShapes()) {
        const Shape& shape = shapes_[i];
        if (const auto* s = std::get_if<Stroke>(&shape)) {
            // A single point makes no line to draw, so its stamp is filled as a square.
            if (s->count == 1) {
                painter.fillRect(squareOf(*s), toQColor(s->colour));
                continue;
            }
            // Square caps carry the line half a width past its end points, as the stamps at both
            // ends reach.
            painter.setPen(QPen(toQColor(s->colour), s->width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.drawPolyline(centreLineOf(*s));
        } else if (const auto* t = std::get_if<TextCell>(&shape)) {
            painter.fillRect(t->cell, toQColor(t->brushColour));
            const QFont font = vectorFont(t->pixelSize);
            // Keeps this text's shift and stretch from reaching the shapes after it.
            painter.save();
            painter.translate(t->cell.x(), t->cell.y() + t->baseline);
            // Stretches across only; the height stays that of the font.
            painter.scale(textWidthScale(*t, texts_[t->text]), 1.0);
            painter.setFont(font);
            painter.setPen(toQColor(t->fontColour));
            painter.drawText(0, 0, texts_[t->text]);
            painter.restore();
        } else {
            const auto& f = std::get<Fill>(shape);
            painter.fillRect(f.rect, toQColor(f.colour));
        }
    }
    painter.restore();
}

void RecordingCanvas::lineTo(Coord x, Coord y) {
    const RasterCanvas::LineClip clip = raster_.lineClip();
    // Only the visible part is recorded, and nothing if the line misses the clip. A pen width
    // below 1 counts as 1.
    if (const auto run = visibleRun(raster_.penX(), raster_.penY(), x, y, clip.includeEnd, clip.rect))
        drawing_.addRun(raster_.penColor(), std::max(1, raster_.penWidth()), toPoint(run->firstX, run->firstY),
                        toPoint(run->lastX, run->lastY));
    // Comes last, because the run above starts from the pen's position before this line.
    raster_.lineTo(x, y);
}

void RecordingCanvas::textOut(Coord x, Coord y, std::string_view text) {
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // The raster writes first, since its placement gives the cell and baseline to record.
    const RasterCanvas::TextPlacement place = raster_.writeText(x, y, s);
    if (place.drawn)
        drawing_.addText(place.cell, place.ascent, s, raster_.fontPixelSize(), raster_.fontColor(),
                         raster_.brushColor());
}

void RecordingCanvas::fillRect(Coord left, Coord top, Coord right, Coord bottom) {
    // Limits the fill to the surface: on a width of 640, -10 to 700 becomes 0 to 640. A fill
    // larger than the surface therefore equals it and clears the record, while one wholly outside
    // becomes empty and is dropped.
    const auto clamp = [](Coord v, int high) { return static_cast<int>(std::clamp<Coord>(v, 0, high)); };
    const QSize size = drawing_.size();
    const int x0 = clamp(left, size.width()), x1 = clamp(right, size.width());
    const int y0 = clamp(top, size.height()), y1 = clamp(bottom, size.height());
    drawing_.addFill(QRect(x0, y0, x1 - x0, y1 - y0), raster_.brushColor());
    raster_.fillRect(left, top, right, bottom);
}

}  // namespace lomivka
