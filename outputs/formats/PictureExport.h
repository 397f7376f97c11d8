// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture leaves the program: as the screen's exact pixels (PNG, clipboard), or rendered
// from its scene with a legend at any size (PDF, SVG, a PNG for print) or on paper.

#include <array>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QString>

#include "engine/Files.h"
#include "platform/PictureContent.h"
#include "outputs/rendering/FigureLayout.h"
#include "WriteFailure.h"

class QIODevice;
class QPrinter;

namespace lomivka {

// The suffix files of the format end in, without the dot.
QString suffixOf(PictureFormat format);
// The format a file's name asks for by its suffix: the chosen one when the suffix is its, else
// the first of that suffix; none when the name has no suffix of ours.
std::optional<PictureFormat> formatOfFile(const QString& path, PictureFormat chosen);
Ink inkOf(PictureFormat format);
// The resolution of the PNG for print.
inline constexpr int kPrintDotsPerInch = 300;

// What the outputs say about the picture besides drawing it.
struct PictureTexts {
    QString title;        // names every curve
    QString description;  // the same, with colours, shapes and limits: the files' metadata
    std::vector<LegendEntry> legend;
    QByteArray lesson;  // the lesson's file, carried inside every saved picture
    QString caption;    // under the printed picture; none on a saved one
};

// A one-page PDF of the page, at its designed size (96 dots per inch); false when it could
// not be made.
[[nodiscard]] bool writePdf(QIODevice& device, const Figure& page, const PictureTexts& texts);
// The surface's pixels, tagged with their resolution, carrying the lesson; false when they
// could not be encoded.
[[nodiscard]] bool writeScreenPng(QIODevice& device, const QImage& surface, qreal pixelRatio, const QByteArray& lesson = {});
// The page drawn at the given resolution, which the image carries.
QImage figureImage(const Figure& page, qreal dotsPerInch);

// Writes the picture to path through a temporary file renamed when it is complete, so a
// failure leaves no half file and keeps an existing one. Returns why on failure.
std::optional<WriteFailure> savePicture(const QString& path, PictureFormat format, const PictureContent& surface,
                                   const PictureTexts& texts);

// Prints the picture with its legend on one page, centred and as large as fits with its
// proportions kept, the caption (if any) under it. On failure says why when printing to a file.
struct PrintFailure {
    std::optional<WriteFailure> toFile;
};
std::optional<PrintFailure> printPicture(QPrinter& printer, const Scene& scene, const PictureTexts& texts, Ink ink);

}  // namespace lomivka
