// SPDX-License-Identifier: GPL-3.0-or-later
#include "SceneRendering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <numeric>
#include <tuple>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include "platform/ColorConversion.h"
#include "platform/Fonts.h"
#include "LessonFile.h"
#include "platform/RasterCanvas.h"
#include "engine/SmoothCurve.h"

namespace lomivka {

namespace {

using Kind = LinePattern::Kind;

// Dashes of a length with dots between them: gaps of 6 between plain dashes, 4 around dots, 10
// when sparse.
LinePattern dashed(int dash, int dots, bool sparse = false) {
    const qreal gap = sparse ? 10 : dots == 0 ? 6 : 4;
    LinePattern p{Kind::Dashed, dash, dots, sparse, {qreal(dash), gap}};
    for (int i = 0; i < dots; ++i) p.lengths.insert(p.lengths.end(), {3, gap});
    return p;
}
LinePattern dotted(bool sparse) { return {Kind::Dotted, 0, 0, sparse, {3, sparse ? qreal(10) : qreal(5)}}; }

qreal periodOf(const LinePattern& p) { return std::accumulate(p.lengths.begin(), p.lengths.end(), qreal(0)); }

std::vector<LinePattern> makeLinePatterns() {
    // The colours' own, by their place in the sequence.
    std::vector<LinePattern> patterns = {
        {},         dashed(12, 0),    dotted(false), dashed(12, 1), dashed(24, 0), dashed(6, 0),
        dashed(12, 2), dotted(true), {Kind::LongAndShort, 0, 0, false, {24, 4, 6, 4}},
    };
    // Then every other length, count of dots and spacing, the shorter first: a legend's sample
    // shows a pattern only as long as it is.
    std::vector<LinePattern> more;
    for (const int dash : {12, 24, 6, 36})
        for (const bool sparse : {false, true})
            for (int dots = 0; dots <= 5; ++dots) {
                LinePattern p = dashed(dash, dots, sparse);
                if (std::none_of(patterns.begin(), patterns.end(), [&](const LinePattern& q) { return q.lengths == p.lengths; }))
                    more.push_back(std::move(p));
            }
    std::stable_sort(more.begin(), more.end(), [](const LinePattern& x, const LinePattern& y) { return periodOf(x) < periodOf(y); });
    patterns.insert(patterns.end(), more.begin(), more.end());
    return patterns;
}

std::size_t placeInSequence(Color pen) {
    const auto* found = std::find(std::begin(kPenColours), std::end(kPenColours), pen);
    return found == std::end(kPenColours) ? 0 : static_cast<std::size_t>(found - std::begin(kPenColours));
}

QFont vectorFont(int pixelSize) { return Fonts::ofApplication().scalable(pixelSize); }

Color inked(Color c, Ink ink) { return ink == Ink::BlackAndWhite ? clBlack : readableOnWhite(c); }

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

// A face's measures of texts, each text measured once.
class TextMeasures {
public:
    explicit TextMeasures(const QFont& font) : metrics_(font) {}

    const QFontMetricsF& metrics() const { return metrics_; }
    qreal advance(const QString& text) const { return entry(text).advance; }
    QRectF ink(const QString& text) const {
        Measured& m = entry(text);
        if (!m.ink) m.ink = metrics_.tightBoundingRect(text);
        return *m.ink;
    }
    // As QFontMetricsF::elidedText, which leaves a text that fits as it is.
    QString elided(const QString& text, Qt::TextElideMode mode, qreal width) const {
        // Well inside the width, whatever the rounding to Qt's fixed point.
        constexpr qreal kSurelyFits = 0.1;
        return advance(text) <= width - kSurelyFits ? text : metrics_.elidedText(text, mode, width);
    }

private:
    struct Measured {
        qreal advance;
        std::optional<QRectF> ink;
    };
    Measured& entry(const QString& text) const {
        auto found = measured_.find(text);
        if (found == measured_.end()) found = measured_.emplace(text, Measured{metrics_.horizontalAdvance(text), {}}).first;
        return found->second;
    }

    QFontMetricsF metrics_;
    mutable std::map<QString, Measured> measured_;
};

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
            Color colour;
        };
        std::vector<Moved> moved;
        std::vector<QRectF> taken;
        for (const SceneLabel* label : labels) {
            const std::size_t i = label->index;
            const QString text = QString::fromUtf8(label->text.data(), static_cast<qsizetype>(label->text.size()));
            const auto& place = placement(surface, screenPixels, label->x, label->y, text);
            if (!place.drawn) continue;
            const qreal advance = measures(screenPixels).advance(text);
            const qreal widthScale = advance > 0 ? place.cell.width() / advance : 1.0;
            const QRectF ink = measures(screenPixels).ink(text);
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
            qreal width = measures(size).advance(text);
            if (width > region.width() && width > 0)
                size = std::max(least, static_cast<int>(std::floor(size * region.width() / width)));
            while (size > least && measures(size).advance(text) > region.width()) --size;
            const TextMeasures& metrics = measures(size);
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

    // Every drawing of a scene has its labels in the same few places and sizes: each is
    // measured once for the whole scene.
    const TextMeasures& measures(int pixelSize) {
        auto found = measures_.find(pixelSize);
        if (found == measures_.end()) found = measures_.try_emplace(pixelSize, vectorFont(pixelSize)).first;
        return found->second;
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
    std::map<int, TextMeasures> measures_;
    std::map<std::tuple<int, Coord, Coord, QString>, RasterCanvas::TextPlacement> placements_;
};

// What an item covers, whatever its colour, as bytes: a later item of the same geometry hides it.
QByteArray geometryOf(const DisplayItem& item) {
    QByteArray key;
    key.reserve(64);
    const auto add = [&key](const void* data, std::size_t size) {
        key.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    };
    const auto addValues = [&add](const auto&... values) { (add(&values, sizeof values), ...); };
    addValues(static_cast<quint8>(item.index()));
    if (const auto* line = std::get_if<LineItem>(&item)) {
        addValues(line->points.size(), line->pen.width, line->pen.dashes.size());
        key.reserve(key.size() + line->points.size() * qsizetype(sizeof(QPointF)) +
                    qsizetype(line->pen.dashes.size() * sizeof(qreal)));
        add(line->points.constData(), static_cast<std::size_t>(line->points.size()) * sizeof(QPointF));
        add(line->pen.dashes.data(), line->pen.dashes.size() * sizeof(qreal));
    } else if (const auto* rect = std::get_if<RectItem>(&item)) {
        addValues(rect->rect.x(), rect->rect.y(), rect->rect.width(), rect->rect.height());
    } else {
        const auto& text = std::get<TextItem>(item);
        addValues(text.origin.x(), text.origin.y(), text.pixelSize, text.widthScale, text.text.isNull(), text.text.size());
        add(text.text.constData(), static_cast<std::size_t>(text.text.size()) * sizeof(QChar));
    }
    return key;
}

std::vector<DisplayItem> withoutHidden(std::vector<DisplayItem> items) {
    std::vector<QByteArray> keys;
    keys.reserve(items.size());
    QHash<QByteArray, std::size_t> last;
    for (std::size_t i = 0; i < items.size(); ++i) {
        keys.push_back(geometryOf(items[i]));
        last.insert(keys.back(), i);
    }
    std::vector<DisplayItem> shown;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (last.value(keys[i]) == i) shown.push_back(std::move(items[i]));
    return shown;
}

// The legend's measures, in designed pixels.
constexpr int kLegendTextPixels = 13;
constexpr int kLegendPadding = 8;
constexpr int kLegendSampleLength = 36;
constexpr int kLegendGap = 8;

// Up to this many entries with a sample stand in one column; more stand in columns.
constexpr std::size_t kEntriesInOneColumn = 10;

// Text broken at spaces into lines no wider than width, but for a word wider alone.
QStringList wrapped(const QString& text, const TextMeasures& measures, qreal width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(u' ')) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (line.isEmpty() || measures.advance(longer) <= width) {
            line = longer;
            continue;
        }
        lines << line;
        line = word;
    }
    lines << line;
    return lines;
}

// The legend in lines of text unit times its designed size, the samples' pens penWidth wide, no
// wider and no taller than its room (its last line then an ellipsis): past ten
// entries with a sample they stand in as many columns as the width takes, read down; an entry
// without one wraps at spaces. Its clip is the room it takes.
struct LegendRoom {
    qreal maxWidth;
    qreal maxHeight = std::numeric_limits<qreal>::infinity();
    qreal lineSpacing = 1.4;  // a row's height in lines of text
    int sampleLength = kLegendSampleLength;  // in designed pixels
    bool brief = false;  // the entries' brief words where they have them
    int padding = kLegendPadding;  // around the legend and each column, in designed pixels
};

int legendPixels(qreal unit) { return qRound(kLegendTextPixels * unit); }

// measures are those of the legend's face at legendPixels(unit).
Layer legendLayer(const std::vector<LegendEntry>& legend, const TextMeasures& measures, Ink ink, qreal unit, qreal penWidth,
                  const LegendRoom& room, QPointF origin, bool* shortened = nullptr) {
    const qreal maxWidth = room.maxWidth, maxHeight = room.maxHeight;
    const int pixelSize = legendPixels(unit);
    const QFontMetricsF& metrics = measures.metrics();
    const qreal row = std::ceil(metrics.height() * room.lineSpacing), pad = room.padding * unit;
    // Samples long enough to show a whole period of every pattern in the legend.
    qreal sampleLength = room.sampleLength;
    for (const LegendEntry& entry : legend)
        if (entry.sample) sampleLength = std::max(sampleLength, std::ceil(periodOf(linePatterns().at(entry.sample->pattern))));
    const qreal sampleRoom = (sampleLength + kLegendGap) * unit;
    struct Line {
        qreal left;
        std::size_t row;
        QString text;
        std::optional<LineLook> sample;
    };
    std::vector<Line> lines;
    std::size_t rows = 0;
    qreal width = 0;
    bool cut = false;
    const auto wordsOf = [&room](const LegendEntry& entry) { return room.brief && !entry.brief.isEmpty() ? entry.brief : entry.text; };
    const auto fitted = [&](const QString& text, qreal space) {
        const QString shown = measures.elided(text, Qt::ElideRight, space);
        cut = cut || shown != text;
        return shown;
    };
    for (std::size_t i = 0; i < legend.size();) {
        if (!legend[i].sample) {
            for (const QString& text : wrapped(wordsOf(legend[i]), measures, std::max<qreal>(0, maxWidth - 2 * pad))) {
                lines.push_back({pad, rows++, fitted(text, std::max<qreal>(0, maxWidth - 2 * pad)), std::nullopt});
                width = std::max(width, 2 * pad + measures.advance(lines.back().text));
            }
            ++i;
            continue;
        }
        // A run of entries with samples: one column, or columns of the widest entry's width.
        std::size_t end = i;
        qreal widest = 0;
        for (; end < legend.size() && legend[end].sample; ++end) widest = std::max(widest, measures.advance(wordsOf(legend[end])));
        const std::size_t count = end - i;
        const qreal stride = std::ceil(2 * pad + sampleRoom + widest);
        const std::size_t columns =
            count <= kEntriesInOneColumn ? 1 : std::clamp<std::size_t>(static_cast<std::size_t>(maxWidth / stride), 1, count);
        const std::size_t columnRows = (count + columns - 1) / columns;
        const qreal textRoom = std::min(stride, maxWidth) - 2 * pad - sampleRoom;
        for (std::size_t k = 0; k < count; ++k)
            lines.push_back({static_cast<qreal>(k / columnRows) * stride + pad, rows + k % columnRows,
                             fitted(wordsOf(legend[i + k]), textRoom), legend[i + k].sample});
        width = std::max(width, std::min(maxWidth, stride * static_cast<qreal>(columns)));
        rows += columnRows;
        i = end;
    }
    // Too tall: the rows that fit, the last of them saying that more follow.
    const qreal rowsFitting = std::max<qreal>(1, std::floor((maxHeight - 2 * pad) / row));
    if (std::isfinite(maxHeight) && static_cast<qreal>(rows) > rowsFitting) {
        const auto fitting = static_cast<std::size_t>(rowsFitting);
        cut = true;
        std::erase_if(lines, [fitting](const Line& l) { return l.row >= fitting - 1; });
        lines.push_back({pad, fitting - 1, QString(QChar(0x2026)), std::nullopt});
        rows = fitting;
    }
    if (shortened) *shortened = cut;
    Layer layer{origin, QRectF(0, 0, std::min(maxWidth, std::ceil(width)), pad * 2 + row * static_cast<qreal>(rows)), {}};
    for (const Line& line : lines) {
        const qreal middle = pad + row * static_cast<qreal>(line.row) + row / 2;
        if (line.sample)
            layer.items.emplace_back(LineItem{QPolygonF({QPointF(line.left, middle), QPointF(line.left + sampleLength * unit, middle)}),
                                              LinePen{inked(line.sample->colour, ink), penWidth,
                                                      dashPattern(line.sample->pattern, unit)}});
        layer.items.emplace_back(TextItem{QPointF(line.left + (line.sample ? sampleRoom : 0),
                                                  middle + (metrics.ascent() - metrics.descent()) / 2),
                                          line.text, pixelSize, 1.0, clBlack});
    }
    return layer;
}

}  // namespace

const std::vector<LinePattern>& linePatterns() {
    static const std::vector<LinePattern> patterns = makeLinePatterns();
    return patterns;
}

std::vector<qreal> dashPattern(std::size_t pattern, qreal scale) {
    std::vector<qreal> lengths;
    for (const qreal length : linePatterns().at(pattern).lengths) lengths.push_back(length * scale);
    return lengths;
}

std::vector<qreal> dashPattern(Color pen, qreal scale) { return dashPattern(placeInSequence(pen), scale); }

std::vector<LineLook> drawingLooks(const Scene& scene, Ink ink) {
    const std::size_t patterns = linePatterns().size(), colours = std::size(kPenColours);
    std::vector<LineLook> looks;
    QHash<quint32, std::size_t> rounds;  // drawings so far by colour
    std::size_t laterRounds = 0;         // drawings so far in a colour an earlier one had
    // The same curve drawn again in its colour is the same line, and keeps its look.
    QHash<QStringList, LineLook> drawn;
    for (const SceneDrawing* d : scene.drawings()) {
        const quint32 colour = quint32(d->pen.r) << 16 | quint32(d->pen.g) << 8 | d->pen.b;
        const QStringList curve{QString::number(colour), QString::number(d->width), QString::number(d->height),
                                QString::fromStdString(d->texts.a),    QString::fromStdString(d->texts.xMin),
                                QString::fromStdString(d->texts.xMax), QString::fromStdString(d->texts.yMin),
                                QString::fromStdString(d->texts.yMax)};
        if (const auto again = drawn.constFind(curve); again != drawn.constEnd()) {
            looks.push_back(*again);
            continue;
        }
        const std::size_t round = rounds[colour]++;
        if (ink == Ink::Colour)
            looks.push_back({readableOnWhite(d->pen), round == 0 ? 0 : 1 + (round - 1) % (patterns - 1)});
        else
            looks.push_back({clBlack, round == 0 ? placeInSequence(d->pen) : colours + laterRounds++ % (patterns - colours)});
        drawn.insert(curve, looks.back());
    }
    return looks;
}

namespace {
// A channel's linear light; a table, as every label and line of a page asks for it.
double linear(std::uint8_t channel) {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> values{};
        for (std::size_t v = 0; v < values.size(); ++v) {
            const double c = static_cast<double>(v) / 255.0;
            values[v] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return values;
    }();
    return table[channel];
}
}  // namespace

double contrastOnWhite(Color c) {
    const double luminance = 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    return 1.05 / (luminance + 0.05);
}

Color readableOnWhite(Color c) {
    // Each channel scaled alike keeps the hue; the first shade dark enough is the lightest.
    for (int k = 255; k >= 0; --k) {
        const auto scaled = [k](std::uint8_t v) { return static_cast<std::uint8_t>(v * k / 255); };
        const Color shade{scaled(c.r), scaled(c.g), scaled(c.b)};
        if (contrastOnWhite(shade) >= kLeastContrastOnWhite) return shade;
    }
    return clBlack;
}

Layer sceneLayer(const Scene& scene, const RenderStyle& style) {
    return Layer{QPointF(0, 0), QRectF(0, 0, scene.width(), scene.height()),
                 withoutHidden(SceneRenderer(scene, style).items())};
}

Page pictureOnly(const Scene& scene, Ink ink) {
    return Page{QSizeF(scene.width(), scene.height()), scene.pixelScale(), {sceneLayer(scene, {ink})}};
}

Page pictureWithLegend(const Scene& scene, const std::vector<LegendEntry>& legend, Ink ink) {
    Page page = pictureOnly(scene, ink);
    if (legend.empty()) return page;
    const qreal unit = scene.pixelScale();
    page.layers.push_back(legendLayer(legend, TextMeasures(vectorFont(legendPixels(unit))), ink, unit,
                                      std::max<qreal>(1, std::round(3 * unit)), {qreal(scene.width())}, QPointF(0, scene.height())));
    page.layers.back().clip.setWidth(scene.width());
    page.size.rheight() += page.layers.back().clip.height();
    return page;
}

// The least pixel size whose digits stand at least height tall.
qreal digitsOfHeight(qreal height) {
    const auto digits = [](int size) { return QFontMetricsF(vectorFont(size)).tightBoundingRect(QStringLiteral("0123456789")).height(); };
    const qreal perPixel = digits(100) / 100;
    int size = std::max(1, static_cast<int>(std::floor(height / std::max<qreal>(perPixel, 0.1))) - 1);
    while (digits(size) < height) ++size;
    return size;
}

Page projectionPage(const Scene& scene, const std::vector<LegendEntry>& legend, QSizeF screen) {
    const qreal text = digitsOfHeight(kProjectionTextShare * screen.height());
    const qreal pen = std::ceil(kProjectionPenShare * screen.height());
    const qreal margin = std::round(0.02 * std::min(screen.width(), screen.height()));
    const QSizeF picture(std::max(1, scene.width()), std::max(1, scene.height()));
    // Every layout tried measures the same entries.
    const TextMeasures measures(vectorFont(legendPixels(text / kLegendTextPixels)));
    const auto legendOf = [&](qreal width, qreal height, bool brief, bool* shortened) {
        // Rows closer, samples shorter and columns nearer than on paper: text this large needs
        // less air, and the picture more of the screen.
        return legendLayer(legend, measures, Ink::Colour, text / kLegendTextPixels, pen,
                           {std::max<qreal>(0, width), height, 1.0, 24, brief, 4}, QPointF(), shortened);
    };
    // Beside: in a third of the width at most; below: in columns across the whole width, in a
    // little over half the height at most. The layout that leaves the picture larger with every entry whole,
    // in full words where they fit, else brief.
    struct Layout {
        Layer legend;
        bool beside;
        qreal scale;
    };
    std::optional<Layout> chosen;
    for (const bool brief : {false, true}) {
        for (const bool beside : {true, false}) {
            bool shortened = false;
            Layer layer = beside ? legendOf(screen.width() / 3, screen.height() - 2 * margin, brief, &shortened)
                                 : legendOf(screen.width() - 2 * margin, 0.55 * screen.height(), brief, &shortened);
            const QSizeF room = beside ? QSizeF(screen.width() - 3 * margin - layer.clip.width(), screen.height() - 2 * margin)
                                       : QSizeF(screen.width() - 2 * margin, screen.height() - 3 * margin - layer.clip.height());
            const qreal fits = std::min(room.width() / picture.width(), room.height() / picture.height());
            if ((!shortened || (brief && !beside && !chosen)) && (!chosen || fits > chosen->scale))
                chosen = Layout{std::move(layer), beside, fits};
        }
        if (chosen) break;
    }
    const bool legendBeside = legend.empty() || chosen->beside;
    Layer shownLegend = legend.empty() ? Layer{} : std::move(chosen->legend);
    const qreal scale = std::max<qreal>(
        1e-3, legend.empty() ? std::min((screen.width() - 2 * margin) / picture.width(), (screen.height() - 2 * margin) / picture.height())
                             : chosen->scale);
    const QSizeF shown = picture * scale;
    const QSizeF content = legend.empty() ? shown
                           : legendBeside ? QSizeF(shown.width() + margin + shownLegend.clip.width(), shown.height())
                                          : QSizeF(std::max(shown.width(), shownLegend.clip.width()),
                                                   shown.height() + margin + shownLegend.clip.height());
    const QPointF topLeft((screen.width() - content.width()) / 2, (screen.height() - content.height()) / 2);
    // Below a legend wider than the picture, the picture stands in the middle.
    const QPointF pictureAt = topLeft + QPointF(legendBeside ? 0 : (content.width() - shown.width()) / 2, 0);

    Page page{screen, 1.0, {}};
    // A quarter of the screen's pixel is as fine as the curve can show there.
    const int labelPixels = static_cast<int>(digitsOfHeight(kProjectionTextShare * screen.height() / scale));
    Layer drawings = sceneLayer(scene, {Ink::Colour, pen / scale, labelPixels, 0.25 / scale, true});
    drawings.origin = pictureAt;
    drawings.scale = scale;
    page.layers.push_back(std::move(drawings));
    if (!legend.empty()) {
        shownLegend.origin = legendBeside ? topLeft + QPointF(shown.width() + margin, 0)
                                          : topLeft + QPointF(0, shown.height() + margin);
        page.layers.push_back(std::move(shownLegend));
    }
    return page;
}

namespace {

// Glyphs this large Qt's raster engine fills as outlines (smaller ones come from its glyph
// cache), all of a text in one fill; its limit is 64 pixels, kept well clear of here. Other
// engines (PDF, print) keep a text whole, as text.
bool filledAsOutlines(QPainter& painter) {
    if (painter.paintEngine()->type() != QPaintEngine::Raster) return false;
    const qreal size = painter.font().pixelSize();
    constexpr qreal kOutlineSize = 72;
    return size * size * std::abs(painter.deviceTransform().determinant()) > kOutlineSize * kOutlineSize;
}

// The glyphs of a text as drawText places them from (0, 0), in runs with room between them:
// no pixel of a run's antialiased edge touches another run's.
std::vector<QGlyphRun> separateRuns(const QPainter& painter, const QString& text) {
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.isRotating() || toDevice.m11() <= 0) return {};
    QTextLayout layout(text, painter.font(), painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(painter.layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return {};
    // Glyphs' boxes are whole pixels around their outlines; two pixels more on each side are
    // room for hinting to move an outline.
    constexpr qreal margin = 2;
    struct Run {
        QRawFont font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
        qreal left;  // on the device
    };
    // Each run costs Qt a resetting of the face's hinting, and a run's filling grows faster
    // than its length: runs about as wide as the text is high cost least.
    const qreal runWidth = painter.font().pixelSize() * toDevice.m11();
    std::vector<Run> runs;
    qreal right = -std::numeric_limits<qreal>::infinity();  // of every glyph so far, on the device
    for (const QGlyphRun& item : line.glyphRuns()) {
        const QRawFont font = item.rawFont();
        const QList<quint32> glyphs = item.glyphIndexes();
        const QList<QPointF> positions = item.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            // On the baseline at y = 0, as drawText has it.
            const QPointF at(positions[i].x(), positions[i].y() - line.ascent());
            const QRectF ink = toDevice.mapRect(font.boundingRect(glyphs[i]).translated(at));
            const bool apart = ink.left() - margin > right + margin;
            if (runs.empty() || (apart && right - runs.back().left >= runWidth))
                runs.push_back({font, {}, {}, ink.left()});
            else if (runs.back().font != font)
                return {};
            runs.back().glyphs << glyphs[i];
            runs.back().positions << at;
            if (!ink.isEmpty()) right = std::max(right, ink.right());
        }
    }
    std::vector<QGlyphRun> glyphRuns(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        glyphRuns[i].setRawFont(runs[i].font);
        glyphRuns[i].setGlyphIndexes(runs[i].glyphs);
        glyphRuns[i].setPositions(runs[i].positions);
    }
    return glyphRuns;
}

// Draws the text with its baseline's start at (0, 0), as drawText does. A long line of large
// glyphs costs Qt's rasteriser the square of its length (it walks the whole outline once for
// each band of rows it has room for), so it is filled a few glyphs at a time, split only where
// glyphs stand apart: the same outlines, no pixel shared, so the same pixels.
void drawTextAtOrigin(QPainter& painter, const QString& text) {
    if (filledAsOutlines(painter)) {
        if (const std::vector<QGlyphRun> runs = separateRuns(painter, text); runs.size() > 1) {
            for (const QGlyphRun& run : runs) painter.drawGlyphRun(QPointF(0, 0), run);
            return;
        }
    }
    painter.drawText(QPointF(0, 0), text);
}

}  // namespace

void paintPage(QPainter& painter, const Page& page) {
    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), page.size), Qt::white);
    for (const Layer& layer : page.layers) {
        painter.save();
        painter.translate(layer.origin);
        painter.scale(layer.scale, layer.scale);
        if (!layer.clip.isEmpty()) painter.setClipRect(layer.clip, Qt::IntersectClip);
        for (const DisplayItem& item : layer.items) {
            if (const auto* line = std::get_if<LineItem>(&item)) {
                QPen pen(toQColor(line->pen.colour), line->pen.width, Qt::SolidLine,
                         line->pen.dashes.empty() ? Qt::SquareCap : Qt::FlatCap, Qt::BevelJoin);
                if (!line->pen.dashes.empty()) {
                    QList<qreal> dashes;  // Qt counts them in pen widths
                    for (const qreal d : line->pen.dashes) dashes << d / line->pen.width;
                    pen.setDashPattern(dashes);
                }
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawPolyline(line->points);
            } else if (const auto* rect = std::get_if<RectItem>(&item)) {
                painter.fillRect(rect->rect, toQColor(rect->colour));
            } else {
                const auto& text = std::get<TextItem>(item);
                painter.save();
                painter.translate(text.origin);
                painter.scale(text.widthScale, 1.0);
                painter.setFont(vectorFont(text.pixelSize));
                painter.setPen(toQColor(text.colour));
                drawTextAtOrigin(painter, text.text);
                painter.restore();
            }
        }
        painter.restore();
    }
    painter.restore();
}

namespace {

// Thousandths of a pixel: far finer than the curve's tolerance, and short.
QString number(qreal v) { return QString::number(std::round(v * 1000) / 1000, 'g', 15); }
QString svgColour(Color c) { return toQColor(c).name(); }

// Text as XML allows it: markup escaped, characters XML cannot hold replaced.
QString xmlText(const QString& text) {
    QString clean = text;
    for (QChar& c : clean)
        if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0xFFFE ||
            c.unicode() == 0xFFFF)
            c = QChar::ReplacementCharacter;
    return clean.toHtmlEscaped();
}

QString svgItem(const DisplayItem& item) {
    if (const auto* line = std::get_if<LineItem>(&item)) {
        QStringList points;
        for (const QPointF& p : line->points) points << number(p.x()) + u',' + number(p.y());
        QString dashes;
        if (!line->pen.dashes.empty()) {
            QStringList lengths;
            for (const qreal d : line->pen.dashes) lengths << number(d);
            dashes = QStringLiteral(" stroke-dasharray=\"%1\"").arg(lengths.join(u' '));
        }
        return QStringLiteral("<polyline points=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\" "
                              "stroke-linecap=\"%4\" stroke-linejoin=\"bevel\"%5/>\n")
            .arg(points.join(u' '), svgColour(line->pen.colour), number(line->pen.width),
                 line->pen.dashes.empty() ? QStringLiteral("square") : QStringLiteral("butt"), dashes);
    }
    if (const auto* rect = std::get_if<RectItem>(&item))
        return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
            .arg(number(rect->rect.x()), number(rect->rect.y()), number(rect->rect.width()),
                 number(rect->rect.height()), svgColour(rect->colour));
    const auto& text = std::get<TextItem>(item);
    const QString family = QFontInfo(vectorFont(text.pixelSize)).family();
    return QStringLiteral("<text transform=\"translate(%1 %2) scale(%3 1)\" font-family=\"%4\" font-size=\"%5px\" "
                          "fill=\"%6\" xml:space=\"preserve\">%7</text>\n")
        .arg(number(text.origin.x()), number(text.origin.y()), number(text.widthScale), xmlText(family))
        .arg(text.pixelSize)
        .arg(svgColour(text.colour), xmlText(text.text));
}

}  // namespace

QByteArray svgOf(const Page& page, const QString& title, const QString& description, const QByteArray& lesson) {
    const QSizeF designed = page.size / page.pixelScale;
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%1px\" "
                                 "height=\"%2px\" viewBox=\"0 0 %3 %4\">\n<title>%5</title>\n<desc>%6</desc>\n")
                      .arg(number(designed.width()), number(designed.height()), number(page.size.width()),
                           number(page.size.height()), xmlText(title), xmlText(description));
    if (!lesson.isEmpty())
        svg += QStringLiteral("<metadata><lesson xmlns=\"%1\">%2</lesson></metadata>\n")
                   .arg(QLatin1String(kLessonNamespace), xmlText(QString::fromUtf8(lesson)));
    svg += QStringLiteral("<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"#ffffff\"/>\n")
               .arg(number(page.size.width()), number(page.size.height()));
    for (std::size_t i = 0; i < page.layers.size(); ++i) {
        const Layer& layer = page.layers[i];
        QString clip;
        if (!layer.clip.isEmpty()) {
            svg += QStringLiteral("<defs><clipPath id=\"layer%1\"><rect x=\"%2\" y=\"%3\" width=\"%4\" "
                                  "height=\"%5\"/></clipPath></defs>\n")
                       .arg(i)
                       .arg(number(layer.clip.x()), number(layer.clip.y()), number(layer.clip.width()),
                            number(layer.clip.height()));
            clip = QStringLiteral(" clip-path=\"url(#layer%1)\"").arg(i);
        }
        svg += QStringLiteral("<g transform=\"translate(%1 %2) scale(%3)\"%4>\n")
                   .arg(number(layer.origin.x()), number(layer.origin.y()), number(layer.scale), clip);
        for (const DisplayItem& item : layer.items) svg += svgItem(item);
        svg += QStringLiteral("</g>\n");
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

}  // namespace lomivka
