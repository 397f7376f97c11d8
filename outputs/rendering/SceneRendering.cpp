// SPDX-License-Identifier: GPL-3.0-or-later
#include "SceneRendering.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <optional>
#include <unordered_map>

#include <QHash>

#include "LineLooks.h"
#include "TextMeasures.h"
#include "engine/SmoothCurve.h"
#include "platform/RasterCanvas.h"

namespace lomivka {

namespace {

// Surface coordinates of what is drawn are bounded by the surface, so a double holds them.
QPointF pointAt(Coord x, Coord y) { return QPointF(static_cast<qreal>(x), static_cast<qreal>(y)); }

// The rectangle a pen covers along an axis-parallel run of centre pixels: at its designed
// width exactly the raster's squares, wider ones around the same middle.
QRectF stampedRun(Coord x0, Coord y0, Coord x1, Coord y1, int designed, qreal width) {
    const qreal middle = stampReach(designed).middle();
    return QRectF(pointAt(std::min(x0, x1), std::min(y0, y1)) + QPointF(middle - width / 2, middle - width / 2),
                  pointAt(std::max(x0, x1), std::max(y0, y1)) + QPointF(middle + width / 2, middle + width / 2));
}

// The cell moved the least from where it stands to lie in the region and off every cell taken.
QRectF placedCell(const QRectF& wanted, const QRectF& region, const std::vector<QRectF>& taken) {
    const auto inRegion = [&region](QRectF c) {
        c.moveLeft(std::max(region.left(), std::min(c.left(), region.right() - c.width())));
        c.moveTop(std::max(region.top(), std::min(c.top(), region.bottom() - c.height())));
        return c;
    };
    const auto isFree = [&taken](const QRectF& c) {
        return std::none_of(taken.begin(), taken.end(), [&c](const QRectF& t) { return t.intersects(c); });
    };
    const QRectF first = inRegion(wanted);
    if (isFree(first)) return first;
    constexpr qreal kGap = 1;
    std::optional<QRectF> best;
    const auto distance = [&first](const QRectF& c) {
        return std::abs(c.left() - first.left()) + std::abs(c.top() - first.top());
    };
    for (const QRectF& t : taken) {
        QRectF beside[4] = {first, first, first, first};
        beside[0].moveTop(t.bottom() + kGap);
        beside[1].moveBottom(t.top() - kGap);
        beside[2].moveLeft(t.right() + kGap);
        beside[3].moveRight(t.left() - kGap);
        for (const QRectF& c : beside) {
            const QRectF placed = inRegion(c);
            if (isFree(placed) && region.contains(placed) && (!best || distance(placed) < distance(*best))) best = placed;
        }
    }
    return best.value_or(first);
}

class SceneRenderer {
public:
    SceneRenderer(const Scene& scene, const RenderStyle& style)
        : scene_(scene), style_(style), ink_(style.ink), looks_(drawingLooks(scene, style.ink)) {}

    std::vector<DisplayItem> items() {
        for (const SceneItem& item : scene_.items()) {
            if (const auto* d = std::get_if<SceneDrawing>(&item)) {
                addDrawing(*d);
                ++drawing_;
            } else
                addFill(std::get<SceneFill>(item));
        }
        items_.insert(items_.end(), std::make_move_iterator(labelsOnTop_.begin()), std::make_move_iterator(labelsOnTop_.end()));
        return std::move(items_);
    }

private:
    void addFill(const SceneFill& f) {
        items_.emplace_back(RectItem{QRectF(pointAt(f.left, f.top), pointAt(f.right, f.bottom)), f.colour});
    }

    // Replays what the drawing recorded: its labels, then its lines and curve in their order.
    void addDrawing(const SceneDrawing& d) {
        const GraphLayout g(d.width, d.height, d.pixelScale);
        std::vector<const SceneLabel*> labels;
        for (const SceneMark& mark : d.marks)
            if (const auto* label = std::get_if<SceneLabel>(&mark)) labels.push_back(label);
        addLabels(d, labels, g, style_.labelsOnTop ? labelsOnTop_ : items_);
        for (const SceneMark& mark : d.marks) {
            if (const auto* line = std::get_if<SceneLine>(&mark))
                addLine(*line);
            else if (const auto* curve = std::get_if<SceneCurve>(&mark))
                addCurve(d, *curve, g);
        }
    }

    // A label whole and clear of the axes where the screen has it stays there, in the raster's
    // cell widened to fill it; a label the picture's edge cuts, one whose glyphs meet an axis or
    // its ticks, or one drawn larger, stands whole in its own size, moved inward off the axes
    // and their ticks and off the labels placed before it.
    void addLabels(const SceneDrawing& d, const std::vector<const SceneLabel*>& labels, const GraphLayout& g,
                   std::vector<DisplayItem>& out) {
        const int screenPixels = pointsToPixels(kLabelFontPoints, scene_.pixelScale());
        const int pixelSize = std::max(screenPixels, style_.minLabelPixels);
        const QSize surface(scene_.width(), scene_.height());
        const QRectF picture(QPointF(0, 0), QSizeF(surface));
        struct Moved {
            std::size_t index;
            QString text;
            QPointF at;
            Colour colour;
        };
        std::vector<Moved> moved;
        std::vector<QRectF> taken;
        for (const SceneLabel* label : labels) {
            const std::size_t i = label->index;
            const QString text = QString::fromUtf8(label->text.data(), static_cast<qsizetype>(label->text.size()));
            const auto& place = placement(surface, screenPixels, label->x, label->y, text);
            if (!place.drawn) continue;
            const qreal advance = measuresAt(screenPixels).advance(text);
            const qreal widthScale = advance > 0 ? place.cell.width() / advance : 1.0;
            const QRectF ink = measuresAt(screenPixels).ink(text);
            const QRectF glyphs(QPointF(place.cell.x() + ink.left() * widthScale, place.cell.y() + place.ascent + ink.top()),
                                QSizeF(ink.width() * widthScale, ink.height()));
            if (pixelSize != screenPixels || !picture.contains(QRectF(place.cell)) ||
                !labelRegion(i, d, g, 0).contains(glyphs.adjusted(0.5, 0.5, -0.5, -0.5))) {
                moved.push_back({i, text, QPointF(place.cell.topLeft()), label->colour});
                continue;
            }
            out.emplace_back(RectItem{QRectF(place.cell), clWhite});
            out.emplace_back(TextItem{QPointF(place.cell.x(), place.cell.y() + place.ascent), text, screenPixels,
                                         widthScale, inked(label->colour, ink_)});
            taken.push_back(QRectF(place.cell));
        }
        for (const Moved& m : moved) {
            const QRectF region = labelRegion(m.index, d, g, 2 * d.pixelScale);
            // On paper a label too long for its room is set smaller, down to 60 %; past that, and
            // on a projector, its middle gives way to an ellipsis.
            const int least = style_.minLabelPixels > 0 ? pixelSize : std::max(1, qRound(0.6 * pixelSize));
            int size = pixelSize;
            QString text = m.text;
            qreal width = measuresAt(size).advance(text);
            if (width > region.width() && width > 0)
                size = std::max(least, static_cast<int>(std::floor(size * region.width() / width)));
            while (size > least && measuresAt(size).advance(text) > region.width()) --size;
            const TextMeasures& metrics = measuresAt(size);
            if (metrics.advance(text) > region.width())
                text = metrics.elided(text, Qt::ElideMiddle, std::max<qreal>(0, region.width()));
            const QRectF cell = placedCell(QRectF(m.at, QSizeF(metrics.advance(text), metrics.metrics().height())),
                                           region.intersected(picture), taken);
            taken.push_back(cell);
            out.emplace_back(RectItem{cell, clWhite});
            out.emplace_back(
                TextItem{QPointF(cell.left(), cell.top() + metrics.metrics().ascent()), text, size, 1.0, inked(m.colour, ink_)});
        }
    }

    const RasterCanvas::TextPlacement& placement(QSize surface, int pixelSize, Coord x, Coord y, const QString& text) {
        auto key = std::make_tuple(pixelSize, x, y, text);
        auto found = placements_.find(key);
        if (found == placements_.end())
            found = placements_.emplace(std::move(key), RasterCanvas::placeTextOn(surface, pixelSize, x, y, text)).first;
        return found->second;
    }

    // Where a label may lie: on its side of each axis, gap clear of the axis's pen and its ticks.
    QRectF labelRegion(std::size_t label, const SceneDrawing& d, const GraphLayout& g, qreal gap) const {
        // Sides by the labels' order: xMin, xMax, yMin, yMax, "0", "x", "y".
        static constexpr struct {
            bool below, right;
        } kSides[] = {{true, false}, {true, true}, {true, true}, {false, true}, {true, true}, {false, true}, {false, false}};
        static_assert(std::size(kSides) == std::tuple_size_v<decltype(g.labels({}))>);
        const int axesPen = axesPenOf(d);
        const qreal axis = penWidth(axesPen), thin = penWidth(g.thinPen());
        const qreal reach = std::max(axis / 2, static_cast<qreal>(g.tickHalfLength()) + thin / 2) + gap;
        const qreal row = static_cast<qreal>(g.cy) + stampReach(axesPen).middle();
        const qreal column = static_cast<qreal>(g.cx) + stampReach(axesPen).middle();
        const auto side = kSides[label];
        return QRectF(QPointF(side.right ? column + reach : 0, side.below ? row + reach : 0),
                      QPointF(side.right ? scene_.width() : column - reach, side.below ? scene_.height() : row - reach));
    }

    // The pen the drawing's axes were drawn with; the one it found, had it drawn none.
    static int axesPenOf(const SceneDrawing& d) {
        for (const SceneMark& mark : d.marks)
            if (const auto* line = std::get_if<SceneLine>(&mark); line && line->part == StrokeStep::Part::Axis)
                return line->penWidth;
        return d.found.penWidth;
    }

    // The centre pixels a line inked, each under the pen's square.
    void addLine(const SceneLine& line) {
        const PixelRun& r = line.inked;
        items_.emplace_back(RectItem{stampedRun(r.x0, r.y0, r.x1, r.y1, line.penWidth, penWidth(line.penWidth)),
                                     inked(line.colour, ink_)});
    }

    void addCurve(const SceneDrawing& d, const SceneCurve& curve, const GraphLayout& g) {
        const double middle = stampReach(curve.penWidth).middle();
        const LineLook& look = looks_.at(drawing_);
        const LinePen pen{look.colour, penWidth(curve.penWidth), dashPattern(look.pattern, d.pixelScale)};
        for (const CurvePiece& piece : smoothCurve(d.input, g.w, g.h, curve.columns, {pen.width + 2.0, style_.curveTolerance})) {
            QPolygonF line;
            line.reserve(static_cast<qsizetype>(piece.size()));
            for (const CurvePoint& p : piece) line << QPointF(p.column + middle, p.row + middle);
            items_.emplace_back(LineItem{std::move(line), pen});
        }
    }

    qreal penWidth(int designed) const { return std::max<qreal>(designed, style_.minPenWidth); }

    const Scene& scene_;
    const RenderStyle& style_;
    Ink ink_;
    std::vector<LineLook> looks_;
    std::size_t drawing_ = 0;
    std::vector<DisplayItem> items_;
    std::vector<DisplayItem> labelsOnTop_;
    std::map<std::tuple<int, Coord, Coord, QString>, RasterCanvas::TextPlacement> placements_;
};

// What an item covers, whatever its colour, byte for byte: a later item of the same geometry
// hides it.
template <typename T>
bool sameBytes(const T* a, const T* b, std::size_t count) {
    return count == 0 || std::memcmp(a, b, count * sizeof(T)) == 0;  // an empty list's data may be null
}

bool sameGeometry(const DisplayItem& a, const DisplayItem& b) {
    if (a.index() != b.index()) return false;
    if (const auto* line = std::get_if<LineItem>(&a)) {
        const auto& other = std::get<LineItem>(b);
        return line->points.size() == other.points.size() && line->pen.dashes.size() == other.pen.dashes.size() &&
               sameBytes(&line->pen.width, &other.pen.width, 1) &&
               sameBytes(line->points.constData(), other.points.constData(), static_cast<std::size_t>(line->points.size())) &&
               sameBytes(line->pen.dashes.data(), other.pen.dashes.data(), line->pen.dashes.size());
    }
    if (const auto* rect = std::get_if<RectItem>(&a)) {
        const QRectF& r = rect->rect;
        const QRectF& o = std::get<RectItem>(b).rect;
        const qreal mine[] = {r.x(), r.y(), r.width(), r.height()}, theirs[] = {o.x(), o.y(), o.width(), o.height()};
        return sameBytes(mine, theirs, 4);
    }
    const auto& text = std::get<TextItem>(a);
    const auto& other = std::get<TextItem>(b);
    const qreal mine[] = {text.origin.x(), text.origin.y(), text.widthScale};
    const qreal theirs[] = {other.origin.x(), other.origin.y(), other.widthScale};
    return sameBytes(mine, theirs, 3) && text.pixelSize == other.pixelSize && text.text.isNull() == other.text.isNull() &&
           text.text.size() == other.text.size() &&
           sameBytes(text.text.constData(), other.text.constData(), static_cast<std::size_t>(text.text.size()));
}

std::size_t geometryHash(const DisplayItem& item) {
    if (const auto* line = std::get_if<LineItem>(&item))
        return line->points.isEmpty() ? item.index()
                                      : qHashBits(line->points.constData(),
                                                  static_cast<std::size_t>(line->points.size()) * sizeof(QPointF), item.index());
    if (const auto* rect = std::get_if<RectItem>(&item)) return qHashMulti(item.index(), rect->rect.x(), rect->rect.y());
    const auto& text = std::get<TextItem>(item);
    return qHashMulti(item.index(), text.origin.x(), text.origin.y(), text.text);
}

std::vector<DisplayItem> withoutHidden(std::vector<DisplayItem> items) {
    // For each hash, the last item so far of each geometry that has it.
    std::unordered_map<std::size_t, std::vector<std::size_t>> last;
    std::vector<bool> hidden(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::vector<std::size_t>& same = last[geometryHash(items[i])];
        const auto earlier = std::find_if(same.begin(), same.end(), [&](std::size_t j) { return sameGeometry(items[j], items[i]); });
        if (earlier == same.end()) {
            same.push_back(i);
        } else {
            hidden[*earlier] = true;
            *earlier = i;
        }
    }
    std::vector<DisplayItem> shown;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!hidden[i]) shown.push_back(std::move(items[i]));
    return shown;
}

}  // namespace

Layer sceneLayer(const Scene& scene, const RenderStyle& style) {
    return Layer{QPointF(0, 0), QRectF(0, 0, scene.width(), scene.height()),
                 withoutHidden(SceneRenderer(scene, style).items())};
}

}  // namespace lomivka
