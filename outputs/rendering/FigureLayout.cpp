// SPDX-License-Identifier: GPL-3.0-or-later
#include "FigureLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "LineLooks.h"
#include "SceneRendering.h"
#include "TextMeasures.h"

namespace lomivka {

namespace {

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

Figure pictureOnly(const Scene& scene, Ink ink) {
    return Figure{QSizeF(scene.width(), scene.height()), scene.pixelScale(), {sceneLayer(scene, {ink})}};
}

Figure pictureWithLegend(const Scene& scene, const std::vector<LegendEntry>& legend, Ink ink) {
    Figure page = pictureOnly(scene, ink);
    if (legend.empty()) return page;
    const qreal unit = scene.pixelScale();
    page.layers.push_back(legendLayer(legend, measuresAt(legendPixels(unit)), ink, unit,
                                      std::max<qreal>(1, std::round(3 * unit)), {qreal(scene.width())}, QPointF(0, scene.height())));
    page.layers.back().clip.setWidth(scene.width());
    page.size.rheight() += page.layers.back().clip.height();
    return page;
}

// The least pixel size whose digits stand at least height tall; found once for each height.
qreal digitsOfHeight(qreal height) {
    thread_local std::map<qreal, qreal> found;
    if (found.size() > 256) found.clear();  // screens of many sizes: start again
    if (const auto known = found.find(height); known != found.end()) return known->second;
    // Measured here only: the sizes tried are not the page's, so nothing of them is kept.
    const auto digits = [](int size) { return QFontMetricsF(vectorFont(size)).tightBoundingRect(QStringLiteral("0123456789")).height(); };
    const qreal perPixel = digits(100) / 100;
    int size = std::max(1, static_cast<int>(std::floor(height / std::max<qreal>(perPixel, 0.1))) - 1);
    while (digits(size) < height) ++size;
    return found[height] = size;
}

Figure projectionFigure(const Scene& scene, const std::vector<LegendEntry>& legend, QSizeF screen) {
    const qreal text = digitsOfHeight(kProjectionTextShare * screen.height());
    const qreal pen = std::ceil(kProjectionPenShare * screen.height());
    const qreal margin = std::round(0.02 * std::min(screen.width(), screen.height()));
    const QSizeF picture(std::max(1, scene.width()), std::max(1, scene.height()));
    // Every layout tried measures the same entries.
    const TextMeasures& measures = measuresAt(legendPixels(text / kLegendTextPixels));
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

    Figure page{screen, 1.0, {}};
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

}  // namespace lomivka
