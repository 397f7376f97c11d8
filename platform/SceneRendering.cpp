// SPDX-License-Identifier: GPL-3.0-or-later
#include "SceneRendering.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <QDataStream>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QIODevice>
#include <QPainter>

#include "ColorConversion.h"
#include "Fonts.h"
#include "LessonFile.h"
#include "RasterCanvas.h"
#include "engine/SmoothCurve.h"
#include "engine/TickPlan.h"

namespace lomivka {

namespace {

// Dash and gap lengths in designed pixels, by the colour's place in the sequence.
const std::vector<qreal> kDashPatterns[] = {
    {}, {12, 6}, {3, 5}, {12, 4, 3, 4}, {24, 6}, {6, 6}, {12, 4, 3, 4, 3, 4}, {3, 10}, {24, 4, 6, 4},
};
// The two tables are read by the same index, so a pen colour added to the sequence needs its dash
// pattern at the same place; without it the build stops here.
static_assert(std::size(kDashPatterns) == std::size(kPenColours));

// Labels and legend are measured with this font and painted with it again, so a width worked out
// here fits the glyphs that are drawn.
QFont vectorFont(int pixelSize) { return Fonts::ofApplication().scalable(pixelSize); }

// In black and white every pen and label turns black; the curves then differ by their dashes,
// which are looked up by the original colour, so that lookup must use the colour before this step.
Color inked(Color c, Ink ink) { return ink == Ink::BlackAndWhite ? clBlack : c; }

// Surface coordinates of what is drawn are bounded by the surface, so a double holds them.
QPointF pointAt(Coord x, Coord y) { return QPointF(static_cast<qreal>(x), static_cast<qreal>(y)); }

// The rectangle a pen covers along an axis-parallel run of centre pixels: at its designed
// width exactly the raster's squares, wider ones around the same middle.
QRectF stampedRun(Coord x0, Coord y0, Coord x1, Coord y1, int designed, qreal width) {
    // A 3-pixel pen reaches from -1 to 1, so its middle is 0.5: at width 3 a run starts at x0 - 1
    // and ends at x1 + 2, the outer edges of the raster's squares. Widened to 5 it goes from x0 -
    // 2 to x1 + 3, around the same middle.
    const qreal middle = stampReach(designed).middle();
    // The ends may come in either order; min and max keep the rectangle's width and height
    // positive.
    return QRectF(pointAt(std::min(x0, x1), std::min(y0, y1)) + QPointF(middle - width / 2, middle - width / 2),
                  pointAt(std::max(x0, x1), std::max(y0, y1)) + QPointF(middle + width / 2, middle + width / 2));
}

// Turns a scene into display items in painting order, where later items cover earlier ones. It
// keeps references to the scene and the style, so both must outlive it; sceneLayer uses it within
// a single expression.
class SceneRenderer {
public:
    SceneRenderer(const Scene& scene, const RenderStyle& style) : scene_(scene), style_(style), ink_(style.ink) {}

    std::vector<DisplayItem> items() {
        for (const SceneItem& item : scene_.items()) {
            if (const auto* d = std::get_if<SceneDrawing>(&item))
                addDrawing(*d);
            else
                addFill(std::get<SceneFill>(item));
        }
        // The list is moved out, so a renderer serves for one call.
        return std::move(items_);
    }

private:
    // Fills keep their colour in black and white too: they do not pass through inked.
    void addFill(const SceneFill& f) {
        items_.emplace_back(RectItem{QRectF(pointAt(f.left, f.top), pointAt(f.right, f.bottom)), f.colour});
    }

    // Labels come first because each brings a white cell that would otherwise erase lines under
    // it. Axes and curve show from their own step on, the curve with as many columns as are drawn
    // so far; ticks show once their step is past.
    void addDrawing(const SceneDrawing& d) {
        const GraphLayout g(d.width, d.height, d.pixelScale);
        addLabels(d, g);
        if (d.progress.step >= DrawingStep::Axes) addAxes(d, g);
        if (d.progress.step >= DrawingStep::Curve) addCurve(d, g);
        if (d.progress.step > DrawingStep::XTicks) addXTicks(d, g);
        if (d.progress.step > DrawingStep::YTicks) addYTicks(d, g);
    }

    void addLabels(const SceneDrawing& d, const GraphLayout& g) {
        // Two sizes are at work: screenPixels is what the raster uses and decides whether and
        // where a label appears, pixelSize is what is drawn here, raised to the style's minimum if
        // that is larger.
        const int screenPixels = pointsToPixels(kLabelFontPoints, scene_.pixelScale());
        const int pixelSize = std::max(screenPixels, style_.minLabelPixels);
        const QSize surface(scene_.width(), scene_.height());
        const QFontMetricsF scalable(vectorFont(pixelSize));
        for (const GraphLayout::Label& label : g.labels(d.texts)) {
            const QString text = QString::fromUtf8(label.text.data(), static_cast<qsizetype>(label.text.size()));
            const auto place = RasterCanvas::placeTextOn(surface, screenPixels, label.x, label.y, text);
            // A label that the raster leaves out is left out here as well, even if its larger
            // version would reach the surface.
            if (!place.drawn) continue;
            const qreal advance = scalable.horizontalAdvance(text);
            if (pixelSize == screenPixels) {  // in the raster's cell, widened to fill it
                // A long label's cell runs far past the picture, which shows only its start.
                items_.emplace_back(RectItem{QRectF(place.cell).intersected(QRectF(QPointF(0, 0), QSizeF(surface))), clWhite});
                // The scalable font's advance differs from the raster font's, so the text is
                // stretched or squeezed to the cell: a cell 60 wide and an advance of 50 give a
                // scale of 1.2. An empty text has no advance, and the check avoids dividing by
                // zero.
                items_.emplace_back(TextItem{QPointF(place.cell.x(), place.cell.y() + place.ascent), text, pixelSize,
                                             advance > 0 ? place.cell.width() / advance : 1.0,
                                             inked(d.labelColour, ink_)});
                continue;
            }
            // Larger: at its place, moved in where it would run past the picture's edge.
            QRectF cell(QPointF(place.cell.topLeft()), QSizeF(advance, scalable.height()));
            // On a surface 640 wide, a cell 70 wide at 600 moves to 570. The max comes last, so a
            // cell wider than the surface starts at 0 and shows the beginning of its text.
            cell.moveLeft(std::max<qreal>(0, std::min(cell.left(), surface.width() - cell.width())));
            cell.moveTop(std::max<qreal>(0, std::min(cell.top(), surface.height() - cell.height())));
            items_.emplace_back(RectItem{cell, clWhite});
            items_.emplace_back(
                TextItem{QPointF(cell.left(), cell.top() + scalable.ascent()), text, pixelSize, 1.0, inked(d.labelColour, ink_)});
        }
    }

    // An axis-parallel line of centre pixels as the raster's line calls draw it.
    void addRun(Coord x0, Coord y0, Coord x1, Coord y1, int width, Color colour) {
        // The designed width fixes the middle of the run, the style's width its thickness; passing
        // the widened value for both could shift the line off the raster's place.
        items_.emplace_back(RectItem{stampedRun(x0, y0, x1, y1, width, penWidth(width)), inked(colour, ink_)});
    }

    void addAxes(const SceneDrawing& d, const GraphLayout& g) {
        // One line call a pixel; a thin pen leaves each call's end point out, a wide one not.
        const Coord end = d.axesPenWidth > 1 ? 1 : 2;
        // With 640 columns a thin pen covers centre pixels 0 to 638, a wide one 0 to 639. A
        // surface one pixel wide gives a thin pen nothing to draw, which the check catches.
        if (g.w - end >= 0) addRun(0, g.cy, g.w - end, g.cy, d.axesPenWidth, d.pen);
        if (g.h - end >= 0) addRun(g.cx, 0, g.cx, g.h - end, d.axesPenWidth, d.pen);
    }

    void addCurve(const SceneDrawing& d, const GraphLayout& g) {
        const int width = g.curvePen();
        const int columns = curveColumnsDrawn(d);
        // Curve points are centre pixels counted from their top-left corner; the shift puts the
        // vector line in the middle of the stamped square, 0.5 for a 1-pixel pen and 1 for a
        // 2-pixel one. It uses the designed width, so a widened curve stays in line with the axes.
        const double middle = stampReach(width).middle();
        // Dashes stand in for colour, so a coloured curve gets an empty pattern, which means a
        // solid line.
        const LinePen pen{inked(d.pen, ink_), penWidth(width),
                          ink_ == Ink::BlackAndWhite ? dashPattern(d.pen, d.pixelScale) : std::vector<qreal>{}};
        for (const CurvePiece& piece : smoothCurve(d.input, g.w, g.h, columns, {pen.width + 2.0, style_.curveTolerance})) {
            QPolygonF line;
            line.reserve(static_cast<qsizetype>(piece.size()));
            for (const CurvePoint& p : piece) line << QPointF(p.column + middle, p.row + middle);
            items_.emplace_back(LineItem{std::move(line), pen});
        }
    }

    // Ticks in neighbouring columns (rows) touch: each run of them is one rectangle.
    template <typename AddRun>
    static void forEachRun(const std::vector<std::int64_t>& offsets, AddRun add) {
        // Offsets must be ascending for runs to be found: -3, -2, -1, 4 gives the calls (-3, -1)
        // and (4, 4). An empty list gives none.
        for (std::size_t i = 0; i < offsets.size();) {
            std::size_t j = i;
            while (j + 1 < offsets.size() && offsets[j + 1] == offsets[j] + 1) ++j;
            add(offsets[i], offsets[j]);
            i = j + 1;
        }
    }

    void addXTicks(const SceneDrawing& d, const GraphLayout& g) {
        const int width = g.thinPen();
        // A thin pen omits the end point of its line, so with a half length of 3 the tick covers
        // rows cy - 3 to cy + 2; a wide pen covers cy + 3 as well. addRun includes both ends,
        // hence the correction here.
        const Coord half = g.tickHalfLength(), last = width > 1 ? half : half - 1;
        forEachRun(tickOffsets(d.input.xMin, d.input.xMax, g.w), [&](std::int64_t from, std::int64_t to) {
            addRun(g.cx + from, g.cy - half, g.cx + to, g.cy + last, width, d.pen);
        });
    }

    void addYTicks(const SceneDrawing& d, const GraphLayout& g) {
        const int width = g.thinPen();
        const Coord half = g.tickHalfLength(), last = width > 1 ? half : half - 1;
        forEachRun(tickOffsets(d.input.yMin, d.input.yMax, g.h), [&](std::int64_t from, std::int64_t to) {
            // Offsets grow upwards while rows grow downwards, so they are subtracted, and the
            // run's last offset gives its top row.
            addRun(g.cx - half, g.cy - to, g.cx + last, g.cy - from, width, d.pen);
        });
    }

    // The style's minimum only widens: a pen already thicker than that keeps its designed width.
    qreal penWidth(int designed) const { return std::max<qreal>(designed, style_.minPenWidth); }

    const Scene& scene_;
    const RenderStyle& style_;
    Ink ink_;
    std::vector<DisplayItem> items_;
};

// What an item covers, whatever its colour: a later item of the same geometry hides it.
QByteArray geometryOf(const DisplayItem& item) {
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    // The kind of item leads the key, so that items of different kinds cannot be taken for the
    // same geometry when their data happen to match.
    out << static_cast<quint8>(item.index());
    if (const auto* line = std::get_if<LineItem>(&item)) {
        // Dashes belong to the geometry: a dashed line leaves what is beneath visible in its gaps,
        // so it must not count as hiding a solid one along the same points.
        out << line->points << line->pen.width << QList<qreal>(line->pen.dashes.begin(), line->pen.dashes.end());
    } else if (const auto* rect = std::get_if<RectItem>(&item)) {
        out << rect->rect;
    } else {
        const auto& text = std::get<TextItem>(item);
        // Every field that shapes the glyphs must be in the key; one left out would make a
        // different text count as hidden and vanish.
        out << text.origin << text.text << text.pixelSize << text.widthScale;
    }
    return key;
}

// Keeps the last item of each geometry at its own place in the order: A, B, A becomes B, A.
// Dropping the later copy instead would let B cover what should lie on top.
std::vector<DisplayItem> withoutHidden(std::vector<DisplayItem> items) {
    std::vector<QByteArray> keys;
    keys.reserve(items.size());
    QHash<QByteArray, std::size_t> last;
    for (std::size_t i = 0; i < items.size(); ++i) {
        keys.push_back(geometryOf(items[i]));
        // Inserting a key again replaces its index, so after the loop the hash holds the last
        // position of each geometry.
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

// The legend in lines of text unit times its designed size, the samples' pens penWidth wide,
// no wider than maxWidth: its clip is the room it takes.
Layer legendLayer(const std::vector<LegendEntry>& legend, Ink ink, qreal unit, qreal penWidth, qreal maxWidth,
                  QPointF origin) {
    // The font takes whole pixels, so the size is rounded, while padding and samples use the exact
    // unit.
    const int pixelSize = qRound(kLegendTextPixels * unit);
    const QFontMetricsF metrics(vectorFont(pixelSize));
    const qreal row = std::ceil(metrics.height() * 1.4), pad = kLegendPadding * unit;
    // At unit 1 text beside a sample starts at 8 + 36 + 8 = 52; an entry without a sample starts
    // at the padding.
    const qreal textLeft = pad + (kLegendSampleLength + kLegendGap) * unit;
    qreal widest = 0;
    for (const LegendEntry& entry : legend)
        widest = std::max(widest, (entry.sample ? textLeft : pad) + metrics.horizontalAdvance(entry.text) + pad);
    const qreal width = std::min(maxWidth, std::ceil(widest));
    // The height follows from the number of entries alone: lines are not wrapped, so a narrow
    // maxWidth shortens texts and adds no rows.
    Layer layer{origin, QRectF(0, 0, width, pad * 2 + row * static_cast<qreal>(legend.size())), {}};
    qreal y = pad;
    for (const LegendEntry& entry : legend) {
        const qreal middle = y + row / 2;
        const Color colour = entry.sample.value_or(clBlack);
        if (entry.sample)
            layer.items.emplace_back(LineItem{
                QPolygonF({QPointF(pad, middle), QPointF(pad + kLegendSampleLength * unit, middle)}),
                LinePen{inked(colour, ink), penWidth,
                        ink == Ink::BlackAndWhite ? dashPattern(colour, unit) : std::vector<qreal>{}}});
        const qreal left = entry.sample ? textLeft : pad;
        // Texts are cut only where maxWidth made the legend narrower than its widest entry; the
        // same left edge and padding as in the measuring above must be used, or fitting texts
        // would be cut.
        const QString text = metrics.elidedText(entry.text, Qt::ElideRight, width - left - pad);
        // The baseline is placed so that ascent and descent together are centred on the row: with
        // 12 and 4 it lies 4 below the middle, and the text reaches 8 to either side.
        layer.items.emplace_back(
            TextItem{QPointF(left, middle + (metrics.ascent() - metrics.descent()) / 2), text, pixelSize, 1.0, clBlack});
        y += row;
    }
    return layer;
}

}  // namespace

// A colour outside the sequence gets the first pattern, which is empty and so solid. Lengths scale
// with the picture: {3, 5} at scale 2 becomes {6, 10}.
std::vector<qreal> dashPattern(Color pen, qreal scale) {
    const auto* found = std::find(std::begin(kPenColours), std::end(kPenColours), pen);
    const auto& designed = kDashPatterns[found == std::end(kPenColours) ? 0 : found - std::begin(kPenColours)];
    std::vector<qreal> pattern;
    for (const qreal length : designed) pattern.push_back(length * scale);
    return pattern;
}

// The clip is the scene's own area; wide pens at the edges reach beyond it and are cut there, as
// the raster cuts them.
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
    // The legend's origin is the picture's bottom edge, and its samples are 3 designed pixels
    // wide, rounded to whole pixels and at least 1.
    page.layers.push_back(legendLayer(legend, ink, unit, std::max<qreal>(1, std::round(3 * unit)), scene.width(),
                                      QPointF(0, scene.height())));
    // legendLayer narrows its clip to the widest entry; here the legend's strip spans the picture,
    // and the page grows by its height.
    page.layers.back().clip.setWidth(scene.width());
    page.size.rheight() += page.layers.back().clip.height();
    return page;
}

// Lays the legend out both beside and below the picture, works out how large the picture could be
// in each case, and takes the arrangement with the larger one. Text and pen sizes are shares of
// the screen's height, independent of the picture's scale.
Page projectionPage(const Scene& scene, const std::vector<LegendEntry>& legend, QSizeF screen) {
    const qreal text = std::ceil(kProjectionTextShare * screen.height());
    const qreal pen = std::ceil(kProjectionPenShare * screen.height());
    const qreal margin = std::round(0.02 * std::min(screen.width(), screen.height()));
    // A scene without width or height counts as one pixel, so the divisions below stay defined.
    const QSizeF picture(std::max(1, scene.width()), std::max(1, scene.height()));
    const auto legendOfWidth = [&](qreal width) {
        // Dividing by the designed text size makes the legend's font come out at exactly text
        // pixels.
        return legendLayer(legend, Ink::Colour, text / kLegendTextPixels, pen, std::max<qreal>(0, width), QPointF());
    };
    // Beside: the legend takes its own width; below: the whole width and its height.
    Layer beside = legendOfWidth(screen.width() / 2);
    // Across, there are three margins: left, between picture and legend, and right; down, there
    // are two. Below the picture it is the other way round.
    const qreal besideScale = std::min((screen.width() - 3 * margin - beside.clip.width()) / picture.width(),
                                       (screen.height() - 2 * margin) / picture.height());
    Layer below = legendOfWidth(screen.width() - 2 * margin);
    const qreal belowScale = std::min((screen.width() - 2 * margin) / picture.width(),
                                      (screen.height() - 3 * margin - below.clip.height()) / picture.height());
    const bool legendBeside = legend.empty() || besideScale >= belowScale;
    // Margins and legend can use up a small screen, leaving zero or a negative scale; the floor
    // keeps it positive for the divisions below.
    const qreal scale = std::max<qreal>(1e-3, legendBeside ? besideScale : belowScale);
    const QSizeF shown = picture * scale;
    Layer& shownLegend = legendBeside ? beside : below;
    const QSizeF content = legend.empty() ? shown
                           : legendBeside ? QSizeF(shown.width() + margin + shownLegend.clip.width(), shown.height())
                                          : QSizeF(shown.width(), shown.height() + margin + shownLegend.clip.height());
    const QPointF topLeft((screen.width() - content.width()) / 2, (screen.height() - content.height()) / 2);

    Page page{screen, 1.0, {}};
    // A quarter of the screen's pixel is as fine as the curve can show there.
    Layer drawings = sceneLayer(scene, {Ink::Colour, pen / scale, static_cast<int>(std::ceil(text / scale)), 0.25 / scale});
    drawings.origin = topLeft;
    drawings.scale = scale;
    page.layers.push_back(std::move(drawings));
    if (!legend.empty()) {
        shownLegend.origin = legendBeside ? topLeft + QPointF(shown.width() + margin, 0)
                                          : topLeft + QPointF(0, shown.height() + margin);
        page.layers.push_back(std::move(shownLegend));
    }
    return page;
}

// Paints layers and their items in order and leaves the painter's state as it was. svgOf writes
// the same page as text, so a change to how an item looks here needs its counterpart in svgItem.
void paintPage(QPainter& painter, const Page& page) {
    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), page.size), Qt::white);
    for (const Layer& layer : page.layers) {
        painter.save();
        // The move comes before the scaling, so the origin is in page units, while clip and items
        // are in the layer's own.
        painter.translate(layer.origin);
        painter.scale(layer.scale, layer.scale);
        // Intersecting keeps a clip that the caller has set. A layer with an empty clip is not
        // clipped.
        if (!layer.clip.isEmpty()) painter.setClipRect(layer.clip, Qt::IntersectClip);
        for (const DisplayItem& item : layer.items) {
            if (const auto* line = std::get_if<LineItem>(&item)) {
                // Square caps extend a solid line by half its width, like the raster's stamps. On
                // dashes they would lengthen each one by a pen width, shrinking a gap of 5 to 2
                // under a pen of 3, so dashed lines end flat.
                QPen pen(toQColor(line->pen.colour), line->pen.width, Qt::SolidLine,
                         line->pen.dashes.empty() ? Qt::SquareCap : Qt::FlatCap, Qt::BevelJoin);
                if (!line->pen.dashes.empty()) {
                    QList<qreal> dashes;  // Qt counts them in pen widths
                    // A dash of 12 under a pen of 3 is 4 for Qt. SVG takes the lengths themselves,
                    // so svgItem writes them undivided.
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
                // Moving to the baseline's start first lets the horizontal stretch act from there,
                // so the text's left end stays in place.
                painter.translate(text.origin);
                painter.scale(text.widthScale, 1.0);
                painter.setFont(vectorFont(text.pixelSize));
                painter.setPen(toQColor(text.colour));
                painter.drawText(QPointF(0, 0), text.text);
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
    // Quotes are escaped too, so the result can stand inside a double-quoted attribute, as the
    // font family does.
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
    // QFontInfo names the family that is really used, which can differ from the one asked for.
    const QString family = QFontInfo(vectorFont(text.pixelSize)).family();
    // The label's text goes in with the last arg call, so a percent sign and digit in it are not
    // taken for a place to fill. Preserved space keeps runs of blanks that XML viewers would
    // otherwise collapse.
    return QStringLiteral("<text transform=\"translate(%1 %2) scale(%3 1)\" font-family=\"%4\" font-size=\"%5px\" "
                          "fill=\"%6\" xml:space=\"preserve\">%7</text>\n")
        .arg(number(text.origin.x()), number(text.origin.y()), number(text.widthScale), xmlText(family))
        .arg(text.pixelSize)
        .arg(svgColour(text.colour), xmlText(text.text));
}

}  // namespace

QByteArray svgOf(const Page& page, const QString& title, const QString& description, const QByteArray& lesson) {
    // The view box stays in the page's pixels and the outer size is divided by the pixel scale: a
    // page 1280 wide at scale 2 is shown 640 wide, with its coordinates unchanged.
    const QSizeF designed = page.size / page.pixelScale;
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%1px\" "
                                 "height=\"%2px\" viewBox=\"0 0 %3 %4\">\n<title>%5</title>\n<desc>%6</desc>\n")
                      .arg(number(designed.width()), number(designed.height()), number(page.size.width()),
                           number(page.size.height()), xmlText(title), xmlText(description));
    // The lesson travels as escaped text in an element of its own namespace, where it does not
    // affect the picture; an empty one leaves the element out.
    if (!lesson.isEmpty())
        svg += QStringLiteral("<metadata><lesson xmlns=\"%1\">%2</lesson></metadata>\n")
                   .arg(QLatin1String(kLessonNamespace), xmlText(QString::fromUtf8(lesson)));
    svg += QStringLiteral("<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"#ffffff\"/>\n")
               .arg(number(page.size.width()), number(page.size.height()));
    for (std::size_t i = 0; i < page.layers.size(); ++i) {
        const Layer& layer = page.layers[i];
        QString clip;
        if (!layer.clip.isEmpty()) {
            // The layer's index makes each clip's id unique within the document. The group refers
            // to it with its own transform in force, so the rectangle is in the layer's units, as
            // in paintPage.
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
