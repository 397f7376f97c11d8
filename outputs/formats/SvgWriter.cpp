// SPDX-License-Identifier: GPL-3.0-or-later
#include "SvgWriter.h"

#include <cmath>

#include <QFontInfo>

#include "LessonFile.h"
#include "outputs/rendering/TextMeasures.h"
#include "platform/ColourConversion.h"

namespace lomivka {

namespace {

// Thousandths of a pixel: far finer than the curve's tolerance, and short.
QString number(qreal v) { return QString::number(std::round(v * 1000) / 1000, 'g', 15); }
QString svgColour(Colour c) { return toQColor(c).name(); }

// Text as XML allows it: markup escaped, characters XML cannot hold replaced.
QString xmlText(const QString& text) {
    // Bad characters are replaced one for one, so the length stays; tab, line feed and carriage
    // return are allowed and kept.
    QString clean = text;
    for (QChar& c : clean)
        if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() == 0xFFFE ||
            c.unicode() == 0xFFFF)
            c = QChar::ReplacementCharacter;
    // Double quotes are escaped too, so the result fits an attribute, as svgItem's font-family
    // needs, as well as element text.
    return clean.toHtmlEscaped();
}

QString svgItem(const DisplayItem& item) {
    if (const auto* line = std::get_if<LineItem>(&item)) {
        QStringList points;
        // Each point is "x,y" and spaces part the points: "10,20.5 30,40".
        for (const QPointF& p : line->points) points << number(p.x()) + u',' + number(p.y());
        QString dashes;
        if (!line->pen.dashes.empty()) {
            QStringList lengths;
            for (const qreal d : line->pen.dashes) lengths << number(d);
            dashes = QStringLiteral(" stroke-dasharray=\"%1\"").arg(lengths.join(u' '));
        }
        // Solid lines get square caps, dashed ones flat: a square cap adds half the pen's width at
        // both ends of each dash, so with a pen of 3, dashes of 6 and gaps of 4 would show as 9
        // and 1.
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
    // The family the system really found for the font, which may differ from the one asked for.
    const QString family = QFontInfo(vectorFont(text.pixelSize)).family();
    // The origin is moved to first and the stretch is across only, so the start of the baseline
    // stays put whatever widthScale is. The text goes in with the last arg call, so a "%5" typed
    // in it is not taken for a place to fill.
    return QStringLiteral("<text transform=\"translate(%1 %2) scale(%3 1)\" font-family=\"%4\" font-size=\"%5px\" "
                          "fill=\"%6\" xml:space=\"preserve\">%7</text>\n")
        .arg(number(text.origin.x()), number(text.origin.y()), number(text.widthScale), xmlText(family))
        .arg(text.pixelSize)
        .arg(svgColour(text.colour), xmlText(text.text));
}

}  // namespace

QByteArray svgOf(const Figure& page, const QString& title, const QString& description, const QByteArray& lesson) {
    // The outer size is in designed pixels while the viewBox keeps surface pixels: 1920 by 960 at
    // scale 2 shows as 960 by 480, and the shapes inside need no conversion.
    const QSizeF designed = page.size / page.pixelScale;
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%1px\" "
                                 "height=\"%2px\" viewBox=\"0 0 %3 %4\">\n<title>%5</title>\n<desc>%6</desc>\n")
                      .arg(number(designed.width()), number(designed.height()), number(page.size.width()),
                           number(page.size.height()), xmlText(title), xmlText(description));
    if (!lesson.isEmpty())
        svg += QStringLiteral("<metadata><lesson xmlns=\"%1\">%2</lesson></metadata>\n")
                   .arg(QLatin1String(kLessonNamespace), xmlText(QString::fromUtf8(lesson)));
    // SVG has no ground of its own, so the white is a shape, and it must come before the layers to
    // lie under them.
    svg += QStringLiteral("<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"#ffffff\"/>\n")
               .arg(number(page.size.width()), number(page.size.height()));
    for (std::size_t i = 0; i < page.layers.size(); ++i) {
        const Layer& layer = page.layers[i];
        QString clip;
        // An empty clip means the layer is not clipped. The index in the id keeps the layers' clip
        // paths apart within the document.
        if (!layer.clip.isEmpty()) {
            svg += QStringLiteral("<defs><clipPath id=\"layer%1\"><rect x=\"%2\" y=\"%3\" width=\"%4\" "
                                  "height=\"%5\"/></clipPath></defs>\n")
                       .arg(i)
                       .arg(number(layer.clip.x()), number(layer.clip.y()), number(layer.clip.width()),
                            number(layer.clip.height()));
            clip = QStringLiteral(" clip-path=\"url(#layer%1)\"").arg(i);
        }
        // A point lands at origin + scale * point: with origin (100, 50) and scale 2, (10, 10)
        // goes to (120, 70). The clip path is read in the same units as the items, as Layer wants
        // it.
        svg += QStringLiteral("<g transform=\"translate(%1 %2) scale(%3)\"%4>\n")
                   .arg(number(layer.origin.x()), number(layer.origin.y()), number(layer.scale), clip);
        for (const DisplayItem& item : layer.items) svg += svgItem(item);
        svg += QStringLiteral("</g>\n");
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

}  // namespace lomivka
