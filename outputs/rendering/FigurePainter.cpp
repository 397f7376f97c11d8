// SPDX-License-Identifier: GPL-3.0-or-later
#include "FigurePainter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include "TextMeasures.h"
#include "platform/ColourConversion.h"

namespace lomivka {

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

struct PlacedGlyph {
    QRawFont font;
    quint32 glyph;
    QPointF at;  // its origin, the baseline at y = 0 as drawText has it
};

// The glyphs of a text as drawText places them from (0, 0).
std::vector<PlacedGlyph> laidOut(const QPainter& painter, const QString& text) {
    QTextLayout layout(text, painter.font(), painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(painter.layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return {};
    std::vector<PlacedGlyph> glyphs;
    for (const QGlyphRun& item : line.glyphRuns()) {
        const QList<quint32> indexes = item.glyphIndexes();
        const QList<QPointF> positions = item.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i)
            glyphs.push_back({item.rawFont(), indexes[i], QPointF(positions[i].x(), positions[i].y() - line.ascent())});
    }
    return glyphs;
}

// Glyphs from first to last as one run; none when there are none or they are not all of one face.
std::optional<QGlyphRun> runOf(std::vector<PlacedGlyph>::const_iterator first,
                               std::vector<PlacedGlyph>::const_iterator last) {
    if (first == last) return std::nullopt;
    QGlyphRun run;
    run.setRawFont(first->font);
    QList<quint32> indexes;
    QList<QPointF> positions;
    for (auto g = first; g != last; ++g) {
        if (g->font != first->font) return std::nullopt;
        indexes << g->glyph;
        positions << g->at;
    }
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    return run;
}

// The glyphs in runs with room between them: no pixel of a run's antialiased edge touches
// another run's. None where a run would mix faces.
std::vector<QGlyphRun> separateRuns(const QPainter& painter, const std::vector<PlacedGlyph>& glyphs) {
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.isRotating() || toDevice.m11() <= 0) return {};
    // Glyphs' boxes are whole pixels around their outlines; two pixels more on each side are
    // room for hinting to move an outline.
    constexpr qreal margin = 2;
    // Each run costs Qt a resetting of the face's hinting, and a run's filling grows faster
    // than its length: runs about as wide as the text is high cost least.
    const qreal runWidth = painter.font().pixelSize() * toDevice.m11();
    std::vector<QGlyphRun> runs;
    auto first = glyphs.begin();
    qreal left = 0;
    qreal right = -std::numeric_limits<qreal>::infinity();  // of every glyph so far, on the device
    for (auto g = glyphs.begin(); g != glyphs.end(); ++g) {
        const QRectF ink = toDevice.mapRect(g->font.boundingRect(g->glyph).translated(g->at));
        const bool apart = ink.left() - margin > right + margin;
        if (g == glyphs.begin() || (apart && right - left >= runWidth)) {
            if (g != glyphs.begin()) {
                const std::optional<QGlyphRun> run = runOf(first, g);
                if (!run) return {};
                runs.push_back(*run);
            }
            first = g;
            left = ink.left();
        }
        if (!ink.isEmpty()) right = std::max(right, ink.right());
    }
    if (const std::optional<QGlyphRun> run = runOf(first, glyphs.end()))
        runs.push_back(*run);
    else
        return {};
    return runs;
}

// Copies each glyph from the kept images. Glyphs whose ink comes within two pixels of one
// another's share edge pixels, which one fill colours otherwise than two: Qt fills those
// together, as one run. False, having drawn nothing, where that cannot be done.
bool drawFromImages(QPainter& painter, const std::vector<PlacedGlyph>& glyphs, GlyphImages& images) {
    if (!GlyphImages::suits(painter)) return false;
    struct Group {
        std::size_t first, last;
        QRect reach;  // its ink and two pixels around
    };
    std::vector<GlyphImages::Placed> placed;
    std::vector<Group> groups;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        placed.push_back(images.place(painter, glyphs[i].font, glyphs[i].glyph, glyphs[i].at));
        const QRect ink = placed.back().ink;
        if (ink.isEmpty()) continue;
        const QRect reach = ink.adjusted(-2, -2, 2, 2);
        const auto touching = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.reach.intersects(reach); });
        if (touching == groups.end()) {
            groups.push_back({i, i + 1, reach});
            continue;
        }
        // Everything from the touching group on is one run now.
        Group merged{touching->first, i + 1, reach};
        for (auto g = touching; g != groups.end(); ++g) merged.reach |= g->reach;
        groups.erase(touching, groups.end());
        groups.push_back(merged);
    }
    std::vector<std::optional<QGlyphRun>> runs;
    for (const Group& g : groups) {
        const bool alone = g.last - g.first == 1 && placed[g.first].copyable;
        runs.push_back(alone ? std::nullopt : runOf(glyphs.begin() + static_cast<std::ptrdiff_t>(g.first),
                                                    glyphs.begin() + static_cast<std::ptrdiff_t>(g.last)));
        if (!alone && !runs.back()) return false;
    }
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (runs[i])
            painter.drawGlyphRun(QPointF(0, 0), *runs[i]);
        else
            GlyphImages::copy(painter, placed[groups[i].first]);
    }
    return true;
}

// Draws the text with its baseline's start at (0, 0), as drawText does. A long line of large
// glyphs costs Qt's rasteriser the square of its length (it walks the whole outline once for
// each band of rows it has room for), so it is filled a few glyphs at a time, split only where
// glyphs stand apart: the same outlines, no pixel shared, so the same pixels. Where glyphs are
// kept as images, each glyph standing apart is copied.
void drawTextAtOrigin(QPainter& painter, const QString& text, GlyphImages* images) {
    if (filledAsOutlines(painter)) {
        const std::vector<PlacedGlyph> glyphs = laidOut(painter, text);
        if (images && drawFromImages(painter, glyphs, *images)) return;
        if (const std::vector<QGlyphRun> runs = separateRuns(painter, glyphs); runs.size() > 1) {
            for (const QGlyphRun& run : runs) painter.drawGlyphRun(QPointF(0, 0), run);
            return;
        }
    }
    painter.drawText(QPointF(0, 0), text);
}

}  // namespace

void paintFigure(QPainter& painter, const Figure& page, PaintMemory* memory) {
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
                // The outline filled is the stroke's own: with one kept, only the fill is left.
                if (memory && pen.widthF() > 0)
                    painter.fillPath(memory->lines.of(line->points, pen), pen.brush());
                else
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
                drawTextAtOrigin(painter, text.text, memory ? &memory->glyphs : nullptr);
                painter.restore();
            }
        }
        painter.restore();
    }
    painter.restore();
    if (memory) {
        memory->lines.endFrame();
        memory->glyphs.endFrame();
    }
}

}  // namespace lomivka
