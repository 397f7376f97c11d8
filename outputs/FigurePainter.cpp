// SPDX-License-Identifier: GPL-3.0-or-later
#include "FigurePainter.h"

#include <algorithm>
#include <cmath>

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include "TextMeasures.h"
#include "platform/ColorConversion.h"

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

void paintFigure(QPainter& painter, const Figure& page) {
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

}  // namespace lomivka
