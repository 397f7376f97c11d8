// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureExport.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include "ColorConversion.h"
#include "Fonts.h"

namespace lomivka {

namespace {

// Turns a picture into a file or a printed page. savePicture opens the file, hands it to the
// writer for the format and commits it at the end. PNG takes the surface's pixels, while SVG, PDF
// and printing work from the VectorDrawing: SVG is put together as text, shape by shape, and the
// other two call its paint() on a scaled painter. The suffix table is read both ways, from file
// name to format and back.
const struct {
    PictureFormat format;
    const char* suffix;
} kSuffixes[] = {{PictureFormat::Png, "png"}, {PictureFormat::Svg, "svg"}, {PictureFormat::Pdf, "pdf"}};

// Twelve significant digits without trailing zeros, and a decimal point in any locale, as SVG
// needs: a third becomes 0.333333333333.
QString number(double v) { return QString::number(v, 'g', 12); }

QString colour(Color c) { return toQColor(c).name(); }

// Text as XML allows it: markup escaped, characters XML cannot hold replaced.
QString xmlText(const QString& text) {
    QString clean = text;
    for (QChar& c : clean)
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') c = QChar::ReplacementCharacter;
    // Double quotes are escaped too, so the result also fits inside an attribute such as
    // font-family.
    return clean.toHtmlEscaped();
}

QString svgRect(QRect r, Color fill) {
    return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
        .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(colour(fill));
}

QString svgShape(const VectorDrawing& drawing, const Shape& shape) {
    if (const auto* s = std::get_if<Stroke>(&shape)) {
        // A polyline of one point has no segment, so a single point is written as a filled square.
        if (s->count == 1) return svgRect(drawing.squareOf(*s), s->colour);
        QStringList list;
        for (const QPointF& p : drawing.centreLineOf(*s)) list << number(p.x()) + u',' + number(p.y());
        return QStringLiteral("<polyline points=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\" "
                              "stroke-linecap=\"square\" stroke-linejoin=\"bevel\"/>\n")
            .arg(list.join(u' '), colour(s->colour)).arg(s->width);
    }
    if (const auto* t = std::get_if<TextCell>(&shape)) {
        // QFontInfo names the family really used, which may differ from the one the font asked
        // for.
        const QString family = QFontInfo(vectorFont(t->pixelSize)).family();
        // The cell's background comes first, so the text lies over it. SVG places text by its
        // baseline, hence y + baseline; the scale stretches the width only.
        return svgRect(t->cell, t->brushColour) +
               QStringLiteral("<text transform=\"translate(%1 %2) scale(%3 1)\" font-family=\"%4\" font-size=\"%5px\" "
                              "fill=\"%6\" xml:space=\"preserve\">%7</text>\n")
                   .arg(t->cell.x()).arg(t->cell.y() + t->baseline).arg(number(textWidthScale(*t, drawing.textOf(*t))))
                   .arg(xmlText(family)).arg(t->pixelSize).arg(colour(t->fontColour), xmlText(drawing.textOf(*t)));
    }
    // std::get throws for anything but a Fill, so a new kind of Shape needs its own branch above.
    const auto& f = std::get<Fill>(shape);
    return svgRect(f.rect, f.colour);
}

// The page of the picture's designed size.
QPageSize designedPage(const VectorDrawing& drawing) {
    // 600 surface pixels at a ratio of 1.25 are 480 designed pixels, so 5 inches.
    const QSizeF inches = QSizeF(drawing.size()) / drawing.pixelRatio() / 96.0;
    return QPageSize(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

}  // namespace

std::optional<PictureFormat> formatOfFile(const QString& path) {
    for (const auto& s : kSuffixes)
        if (path.endsWith(u'.' + QLatin1String(s.suffix), Qt::CaseInsensitive)) return s.format;
    return std::nullopt;
}

QString suffixOf(PictureFormat format) {
    for (const auto& s : kSuffixes)
        if (s.format == format) return QLatin1String(s.suffix);
    return {};
}

QByteArray svgOf(const VectorDrawing& drawing, const QString& description) {
    const QSize size = drawing.size();
    const QSizeF designed = QSizeF(size) / drawing.pixelRatio();
    // Size and viewBox differ on a scaled screen: 600 pixels at 1.25 give a width of 480px over a
    // viewBox 600 wide, so shapes keep surface coordinates. The description is filled in last, so
    // a "%1" in it is not taken for a placeholder.
    QString svg = QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%1px\" height=\"%2px\" "
                      "viewBox=\"0 0 %3 %4\">\n<title>Lomivka</title>\n<desc>%5</desc>\n")
                      .arg(number(designed.width()), number(designed.height()))
                      .arg(size.width()).arg(size.height()).arg(xmlText(description));
    // Later elements paint over earlier ones, so the white ground must come first.
    svg += svgRect(QRect(QPoint(0, 0), size), clWhite);
    for (const std::size_t i : drawing.visibleShapes()) svg += svgShape(drawing, drawing.shapes()[i]);
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

void writePdf(QIODevice& device, const VectorDrawing& drawing, const QString& description) {
    QPdfWriter pdf(&device);
    pdf.setCreator(QStringLiteral("Lomivka"));
    pdf.setTitle(description);
    pdf.setPageSize(designedPage(drawing));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    // One device unit a surface pixel.
    pdf.setResolution(qRound(96.0 * drawing.pixelRatio()));
    QPainter painter(&pdf);
    // The resolution is a whole number, so a page unit is not always exactly a surface pixel: a
    // ratio of 1.1 gives 105.6, rounded to 106. The scale takes up the difference.
    const qreal scale = pdf.width() / qreal(drawing.size().width());
    painter.scale(scale, scale);
    drawing.paint(painter);
}

void writePng(QIODevice& device, const QImage& surface, qreal pixelRatio) {
    QImage png = surface.copy();
    // An inch is 0.0254 metres: a ratio of 1 gives 3780 dots per metre.
    const int dotsPerMeter = qRound(96.0 * pixelRatio / 0.0254);
    png.setDotsPerMeterX(dotsPerMeter);
    png.setDotsPerMeterY(dotsPerMeter);
    png.save(&device, "PNG");
}

std::optional<QString> savePicture(const QString& path, PictureFormat format, const QImage& surface,
                                   const VectorDrawing& drawing, const QString& description) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    switch (format) {
        case PictureFormat::Png: writePng(file, surface, drawing.pixelRatio()); break;
        case PictureFormat::Svg: file.write(svgOf(drawing, description)); break;
        case PictureFormat::Pdf: writePdf(file, drawing, description); break;
    }
    // commit() also fails if an earlier write to the file did.
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

bool printPicture(QPrinter& printer, const VectorDrawing& drawing, const QString& caption) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const QRectF page(0, 0, printer.width(), printer.height());
    // A caption of ten points, a line under the picture.
    QFont font = Fonts::ofApplication().scalable(qRound(10.0 / 72.0 * printer.resolution()));
    // Measured for the printer, so the heights are in the same units as the page.
    const QFontMetricsF metrics(font, &printer);
    const qreal captionHeight = metrics.height() * 1.5;
    // The caption's room is taken off before fitting: on a page of 1000 by 1000 with a text height
    // of 100, a drawing of 200 by 100 fits into 1000 by 850 and becomes 1000 by 500.
    const QSizeF picture = QSizeF(drawing.size()).scaled(page.width(), page.height() - captionHeight,
                                                         Qt::KeepAspectRatio);
    // Picture and caption are centred as one block: in that example the top is 500 - 650 / 2 =
    // 175.
    const QPointF topLeft(page.center().x() - picture.width() / 2,
                          page.center().y() - (picture.height() + captionHeight) / 2);
    painter.save();
    painter.translate(topLeft);
    painter.scale(picture.width() / drawing.size().width(), picture.height() / drawing.size().height());
    drawing.paint(painter);
    // Drops the picture's offset and scale, so the caption is placed in page units.
    painter.restore();
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRectF line(page.left(), topLeft.y() + picture.height() + metrics.height() * 0.5, page.width(),
                      metrics.height());
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop,
                     metrics.elidedText(caption, Qt::ElideRight, page.width()));
    return painter.end();
}

}  // namespace lomivka
