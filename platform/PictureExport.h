// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture leaves the program: as the surface's pixels (PNG), as vector shapes (SVG, PDF)
// or on paper.

#include <optional>

#include <QByteArray>
#include <QImage>
#include <QString>

#include "VectorDrawing.h"

class QIODevice;
class QPrinter;

namespace lomivka {

enum class PictureFormat { Png, Svg, Pdf };
inline constexpr PictureFormat kPictureFormats[] = {PictureFormat::Png, PictureFormat::Svg, PictureFormat::Pdf};

// The format a file's name asks for by its suffix, if it names one of ours.
std::optional<PictureFormat> formatOfFile(const QString& path);
// The suffix files of the format end in, without the dot.
QString suffixOf(PictureFormat format);

// The picture as SVG, in the surface's pixels; the page is the picture's designed size.
QByteArray svgOf(const VectorDrawing& drawing, const QString& description);
// The picture as a one-page PDF of the picture's designed size (96 dots per inch).
void writePdf(QIODevice& device, const VectorDrawing& drawing, const QString& description);
// The surface's pixels, tagged with their resolution.
void writePng(QIODevice& device, const QImage& surface, qreal pixelRatio);

// Writes the picture to path through a temporary file renamed when it is complete, so a
// failure leaves no half file and keeps an existing one. Returns the system's reason on failure.
std::optional<QString> savePicture(const QString& path, PictureFormat format, const QImage& surface,
                                   const VectorDrawing& drawing, const QString& description);

// Prints the picture in vector form on one page, centred and as large as fits with its
// proportions kept, with the caption on a line under it. Returns false if printing could not start.
bool printPicture(QPrinter& printer, const VectorDrawing& drawing, const QString& caption);

}  // namespace lomivka
