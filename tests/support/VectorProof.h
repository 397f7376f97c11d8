// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the proofs that a vector picture equals its raster need: the PDF drawn back to pixels
// and read as text by poppler's tools, and the text cells of a drawing.

#include <algorithm>
#include <vector>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "engine/GraphDrawing.h"
#include "platform/RasterCanvas.h"
#include "outputs/rendering/FigureLayout.h"
#include "outputs/rendering/FigurePainter.h"
#include "outputs/rendering/SceneRendering.h"
#include "outputs/formats/SvgWriter.h"

namespace lomivka {

// The PDF's page in exactly size pixels, without antialiasing; null, with the reason, if it
// cannot be drawn.
inline QImage renderedPdf(const QByteArray& pdf, QSize size, QString* error) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) {
        *error = QStringLiteral("pdftoppm (poppler-utils) is missing");
        return {};
    }
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("picture.pdf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) return {};
    file.close();
    QProcess render;
    render.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-aa"),
                            QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                            QStringLiteral("-scale-to-x"), QString::number(size.width()), QStringLiteral("-scale-to-y"),
                            QString::number(size.height()), file.fileName(), dir.filePath(QStringLiteral("page"))});
    render.waitForFinished(60'000);
    *error = QString::fromUtf8(render.readAllStandardError());
    return QImage(dir.filePath(QStringLiteral("page.png")));
}

// The text poppler's pdftotext reads from a PDF file (raw: in the order it was drawn); empty,
// with the reason, if it cannot be read.
inline QString pdfText(const QString& path, bool raw, QString* error) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        *error = QStringLiteral("pdftotext (poppler-utils) is missing");
        return {};
    }
    QProcess extract;
    extract.start(pdftotext, (raw ? QStringList{QStringLiteral("-raw")} : QStringList{}) + QStringList{path, QStringLiteral("-")});
    extract.waitForFinished(60'000);
    *error = QString::fromUtf8(extract.readAllStandardError());
    return QString::fromUtf8(extract.readAllStandardOutput());
}

// The labels' cells in a layer of the scene (each the rectangle just before its text), and in
// crossed those a later shape crosses.
inline std::vector<QRect> textCellsOf(const Layer& layer, std::vector<QRect>* crossed) {
    const auto crosses = [](const DisplayItem& item, const QRectF& cell) {
        if (const auto* rect = std::get_if<RectItem>(&item)) return rect->rect.intersects(cell);
        if (const auto* line = std::get_if<LineItem>(&item)) {
            const qreal reach = line->pen.width;
            for (qsizetype k = 0; k + 1 < line->points.size(); ++k)
                if (QRectF(line->points[k], line->points[k + 1]).normalized().adjusted(-reach, -reach, reach, reach)
                        .intersects(cell))
                    return true;
            return false;
        }
        return false;  // a text lies in its own cell
    };
    std::vector<QRect> cells;
    const auto& items = layer.items;
    for (std::size_t k = 0; k + 1 < items.size(); ++k) {
        const auto* cell = std::get_if<RectItem>(&items[k]);
        if (!cell || !std::holds_alternative<TextItem>(items[k + 1])) continue;
        cells.push_back(cell->rect.toAlignedRect());
        for (std::size_t later = k + 2; later < items.size(); ++later)
            if (crosses(items[later], cell->rect)) {
                crossed->push_back(cells.back());
                break;
            }
    }
    return cells;
}

// A label a page moves (the screen's edge cuts it, or its glyphs meet an axis or a tick) stands
// elsewhere than on the screen: its cells on both are left out of the comparison, glyphs and ink.
inline void leaveOutMovedLabels(const Scene& scene, std::vector<QRect>& cells, std::vector<QRect>& crossed) {
    const QRect surface(0, 0, scene.width(), scene.height());
    std::vector<QRect> screenCells;
    for (const SceneItem& item : scene.items()) {
        const auto* d = std::get_if<SceneDrawing>(&item);
        if (!d) continue;
        for (const GraphLayout::Label& label : GraphLayout(d->width, d->height, d->pixelScale).labels(d->texts)) {
            const auto place = RasterCanvas::placeTextOn(surface.size(), pointsToPixels(kLabelFontPoints, d->pixelScale), label.x,
                                                         label.y, QString::fromUtf8(label.text.data(), qsizetype(label.text.size())));
            if (place.drawn) screenCells.push_back(place.cell);
        }
    }
    const auto among = [](const std::vector<QRect>& rects, const QRect& r) { return std::find(rects.begin(), rects.end(), r) != rects.end(); };
    const std::vector<QRect> pageCells = cells;
    for (const QRect& cell : pageCells)
        if (!among(screenCells, cell)) crossed.push_back(cell);
    for (const QRect& cell : screenCells)
        if (!among(pageCells, cell)) {
            cells.push_back(cell.intersected(surface));
            crossed.push_back(cells.back());
        }
}

}  // namespace lomivka
