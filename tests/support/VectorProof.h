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

#include "platform/VectorDrawing.h"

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

// The text cells that show, and in crossed those a later stroke or text crosses.
inline std::vector<QRect> textCellsOf(const VectorDrawing& v, std::vector<QRect>* crossed) {
    const auto crosses = [&v](const Stroke& s, QRect cell) {
        for (std::uint32_t k = s.first; k < s.first + s.count; ++k) {
            const QPoint a = v.points()[k], b = v.points()[std::min(k + 1, s.first + s.count - 1)];
            if (QRect(a, b).normalized().adjusted(-s.width, -s.width, s.width, s.width).intersects(cell)) return true;
        }
        return false;
    };
    std::vector<QRect> cells;
    const std::vector<std::size_t> shown = v.visibleShapes();
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const auto* text = std::get_if<TextCell>(&v.shapes()[shown[k]]);
        if (!text) continue;
        cells.push_back(text->cell);
        for (std::size_t later = k + 1; later < shown.size(); ++later) {
            const Shape& shape = v.shapes()[shown[later]];
            const auto* stroke = std::get_if<Stroke>(&shape);
            const auto* over = std::get_if<TextCell>(&shape);
            if ((stroke && crosses(*stroke, text->cell)) || (over && over->cell.intersects(text->cell))) {
                crossed->push_back(text->cell);
                break;
            }
        }
    }
    return cells;
}

}  // namespace lomivka
