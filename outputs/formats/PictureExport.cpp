// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureExport.h"

#include "outputs/rendering/FigurePainter.h"
#include "SvgWriter.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QBuffer>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QTextLayout>

#include "engine/TableRow.h"
#include "platform/Fonts.h"
#include "LessonFile.h"
#include "WholeFile.h"

namespace lomivka {

namespace {

// Takes a picture out of the program, into a file or onto paper. savePicture picks a writer from a
// table by format, lets it encode into memory and hands the finished bytes to writeWholeFile, so
// encoding trouble and disk trouble are told apart. The screen PNG copies the raster; the other
// formats and the printer first build a page from the scene and its legend and paint that.
// printPicture sends a PDF with a file name through a draft file and anything else straight to the
// printer. Saved pictures also carry the lesson.
const PictureFormatInfo& entryOf(PictureFormat format) {
    return rowOf(kPictureFormatInfo, format, &PictureFormatInfo::format);
}

// The page's designed size.
QPageSize designedPage(const Figure& page) {
    // The size is in surface pixels, so the scale is divided out before the 96 dots per inch: 1920
    // by 960 at scale 2 is 960 by 480 designed pixels, or 10 by 5 inches. ExactMatch keeps the
    // page from turning into a standard size that is merely close.
    const QSizeF inches = page.size / page.pixelScale / 96.0;
    return QPageSize(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

QString xmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

// Title and subject as the document's metadata, and the lesson.
QByteArray xmpOf(const PictureTexts& texts) {
    // One arg call fills all three places in a single pass, so a "%2" typed in a title stays text.
    // Title and description are escaped; the lesson goes in as a ready element, and an empty
    // lesson adds nothing.
    return QStringLiteral(
               "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
               "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
               "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
               "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">"
               "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>"
               "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%2</rdf:li></rdf:Alt></dc:description>"
               "<xmp:CreatorTool>Lomivka</xmp:CreatorTool>%3"
               "</rdf:Description></rdf:RDF></x:xmpmeta>\n<?xpacket end='w'?>")
        .arg(xmlEscaped(texts.title), xmlEscaped(texts.description),
             texts.lesson.isEmpty() ? QString() : QString::fromLatin1(xmpLessonElement(texts.lesson)))
        .toUtf8();
}

}  // namespace

QString suffixOf(PictureFormat format) { return QLatin1String(entryOf(format).suffix); }

Ink inkOf(PictureFormat format) { return entryOf(format).ink; }

std::optional<PictureFormat> formatOfFile(const QString& path, PictureFormat chosen) {
    const auto hasSuffix = [&path](PictureFormat f) {
        // The dot belongs to the match, so a name that just ends in the same letters does not
        // count. Case is ignored.
        return path.endsWith(u'.' + suffixOf(f), Qt::CaseInsensitive);
    };
    // Formats can share a suffix, so the chosen one is asked first; without this, a choice that
    // stands later in kPictureFormats would turn into an earlier format with the same suffix.
    if (hasSuffix(chosen)) return chosen;
    for (const PictureFormat f : kPictureFormats)
        if (hasSuffix(f)) return f;
    return std::nullopt;
}

bool writePdf(QIODevice& device, const Figure& page, const PictureTexts& texts) {
    QPdfWriter pdf(&device);
    pdf.setCreator(QStringLiteral("Lomivka"));
    pdf.setTitle(texts.title);
    pdf.setDocumentXmpMetadata(xmpOf(texts));
    // Page size, margins and resolution are set before the painter begins, because beginning opens
    // the first page with the layout known by then.
    pdf.setPageSize(designedPage(page));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    // One device unit a surface pixel.
    pdf.setResolution(qRound(96.0 * page.pixelScale));
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    // The device's width is a whole number and the resolution was rounded too, so the scale is
    // taken from the width the device really has. It comes out at about 1, and the page fills the
    // sheet from edge to edge.
    const qreal scale = pdf.width() / page.size.width();
    painter.scale(scale, scale);
    paintFigure(painter, page);
    return painter.end();
}

// The lesson as a PNG text chunk, which every reader of the picture passes over; in base64, which
// readers of the chunk keep as it is.
void carryLesson(QImage& image, const QByteArray& lesson) {
    if (!lesson.isEmpty()) image.setText(QLatin1String(kPngLessonKey), QString::fromLatin1(lesson.toBase64()));
}

bool writeScreenPng(QIODevice& device, const QImage& surface, qreal pixelRatio, const QByteArray& lesson) {
    // Text and resolution are put on a copy; the caller's surface keeps its own.
    QImage png = surface.copy();
    carryLesson(png, lesson);
    // PNG stores dots per metre, and an inch is 0.0254 m: a ratio of 1 gives 3780, a ratio of 2
    // gives 7559.
    const int dotsPerMeter = qRound(96.0 * pixelRatio / 0.0254);
    png.setDotsPerMeterX(dotsPerMeter);
    png.setDotsPerMeterY(dotsPerMeter);
    return png.save(&device, "PNG");
}

QImage figureImage(const Figure& page, qreal dotsPerInch) {
    // From surface pixels to dots at the wanted resolution: at 300 dots per inch and a pixelScale
    // of 2 this is 1.5625, so a page 1920 wide becomes 3000 pixels, still 10 inches.
    const qreal scale = dotsPerInch / 96.0 / page.pixelScale;
    const QSize size = (page.size * scale).toSize();
    // A size that cannot be allocated gives a null image; saving that returns false, which
    // savePicture reports as NotEncoded.
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds whatever was in its memory, so the ground must be filled before anything
    // is painted.
    image.fill(Qt::white);
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    paintFigure(painter, page);
    return image;
}

namespace {

Figure figureOf(const PictureContent& surface, const PictureTexts& texts, Ink ink) {
    return pictureWithLegend(surface.scene(), texts.legend, ink);
}

bool writeSvg(QIODevice& file, const PictureContent& surface, const PictureTexts& texts, Ink ink) {
    const QByteArray svg = svgOf(figureOf(surface, texts, ink), texts.title, texts.description, texts.lesson);
    // A short or failed write gives another count than the size, so either comes back as false.
    return file.write(svg) == svg.size();
}

bool writePdfOf(QIODevice& file, const PictureContent& surface, const PictureTexts& texts, Ink ink) {
    return writePdf(file, figureOf(surface, texts, ink), texts);
}

// How each save type is written: the screen's pixels, or the scene's page with its legend.
// False when the picture could not be encoded (one too large for PNG, say).
using Writer = bool (*)(QIODevice&, const PictureContent&, const PictureTexts&, Ink);
// The ink reaches the writers as an argument, so a format and its black-and-white twin share one
// function. ScreenPng ignores it, since its pixels are already drawn.
constexpr std::pair<PictureFormat, Writer> kWriters[] = {
    {PictureFormat::ScreenPng,
     [](QIODevice& file, const PictureContent& surface, const PictureTexts& texts, Ink) {
         return writeScreenPng(file, surface.raster().image(), surface.scene().pixelScale(), texts.lesson);
     }},
    {PictureFormat::PrintPng,
     [](QIODevice& file, const PictureContent& surface, const PictureTexts& texts, Ink ink) {
         QImage image = figureImage(figureOf(surface, texts, ink), kPrintDotsPerInch);
         carryLesson(image, texts.lesson);
         return image.save(&file, "PNG");
     }},
    {PictureFormat::Svg, writeSvg},
    {PictureFormat::SvgBlackAndWhite, writeSvg},
    {PictureFormat::Pdf, writePdfOf},
    {PictureFormat::PdfBlackAndWhite, writePdfOf},
};
constexpr auto kWriterFormat = &std::pair<PictureFormat, Writer>::first;
// Checked while compiling, because savePicture calls what writerOf returns without testing it for
// null.
static_assert(std::ranges::all_of(kPictureFormats, [](PictureFormat f) { return rowOf(kWriters, f, kWriterFormat).second != nullptr; }),
              "every save type has its writer");

Writer writerOf(PictureFormat format) { return rowOf(kWriters, format, kWriterFormat).second; }

}  // namespace

std::optional<WriteFailure> savePicture(const QString& path, PictureFormat format, const PictureContent& surface,
                                        const PictureTexts& texts) {
    // Made in memory first, then written whole: a writer that fails half way leaves nothing.
    QByteArray bytes;
    QBuffer file(&bytes);
    // Nothing has touched the path yet, so this failure holds no system text and no name limit.
    if (!file.open(QIODevice::WriteOnly) || !writerOf(format)(file, surface, texts, inkOf(format)))
        return WriteFailure{WriteProblem::NotEncoded, {}, 0, false};
    return writeWholeFile(path, bytes);
}

namespace {

// Breaks the text into centred lines of the given width; returns their height.
qreal layOut(QTextLayout& layout, qreal width) {
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text the line takes, so it must be set before the height is
        // read and the next line is created.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

}  // namespace

namespace {

std::optional<PrintFailure> paintOnPrinter(QPrinter& printer, const Scene& scene, const PictureTexts& texts, Ink ink) {
    const auto failed = [&printer] {
        // The code is read before any other call can replace it. Without an output file there is
        // no path to examine, so the failure then carries no reason.
        const int code = lastSystemError();
        if (printer.outputFileName().isEmpty()) return PrintFailure{};
        return PrintFailure{diagnoseWriteFailure(printer.outputFileName(), code, QString())};
    };
    QPainter painter;
    if (!painter.begin(&printer)) return failed();
    const Figure page = pictureWithLegend(scene, texts.legend, ink);
    const QRectF paper(0, 0, printer.width(), printer.height());
    // The caption in ten points under the picture, in as many lines as it takes (it is bounded
    // in length); the picture with its legend as large as the rest of the page allows.
    const QFont font = Fonts::ofApplication().scalable(qRound(10.0 / 72.0 * printer.resolution()));
    // Laid out against the printer, so that lines break and measure by its resolution and not the
    // screen's.
    QTextLayout caption(texts.caption, font, &printer);
    const qreal gap = texts.caption.isEmpty() ? 0 : QFontMetricsF(font, &printer).height() * 0.5;
    // A caption gets at most a third of the page; what is taller is cut off by the clip below. An
    // empty one takes neither height nor gap.
    const qreal captionHeight = texts.caption.isEmpty() ? 0 : std::min(layOut(caption, paper.width()), paper.height() / 3);
    // On paper 2400 by 3000 with a caption of 200 and a gap of 20, a 1600 by 1200 page has 2400 by
    // 2780 to fill and grows to 2400 by 1800. Picture, gap and caption are centred as one block,
    // whose top is then at 1500 - 2020 / 2 = 490.
    const QSizeF fitted = page.size.scaled(paper.width(), paper.height() - captionHeight - gap, Qt::KeepAspectRatio);
    const QPointF topLeft(paper.center().x() - fitted.width() / 2,
                          paper.center().y() - (fitted.height() + gap + captionHeight) / 2);
    painter.save();
    painter.translate(topLeft);
    painter.scale(fitted.width() / page.size.width(), fitted.height() / page.size.height());
    paintFigure(painter, page);
    // Back to printer units, in which the caption was laid out; the picture's scale would
    // otherwise apply to it as well.
    painter.restore();
    painter.setPen(Qt::black);
    if (!texts.caption.isEmpty()) {
        painter.setClipRect(QRectF(paper.left(), topLeft.y() + fitted.height() + gap, paper.width(), captionHeight));
        caption.draw(&painter, QPointF(paper.left(), topLeft.y() + fitted.height() + gap));
    }
    if (!painter.end()) return failed();
    return std::nullopt;
}

// The printer writes its file itself, and a full disk reaches nobody: it prints into a file of
// its own beside the one asked for, which replaces that only when the document is whole.
std::optional<PrintFailure> printToFile(QPrinter& printer, const Scene& scene, const PictureTexts& texts, Ink ink) {
    const QString target = printer.outputFileName();
    const QFileInfo info(target);
    const auto failed = [&target](int code) { return PrintFailure{diagnoseWriteFailure(target, code, QString())}; };
    // For "lesson.pdf" the draft is ".lesson.pdf." and six characters that make it unique, in the
    // same folder. It is removed when draft goes out of scope, on each way out.
    QTemporaryFile draft(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    if (!draft.open()) return failed(lastSystemError());
    draft.close();  // the printer opens it again itself
    printer.setOutputFileName(draft.fileName());
    const std::optional<PrintFailure> painted = paintOnPrinter(printer, scene, texts, ink);
    // Put back before any result is looked at, so the caller's printer keeps its file name whether
    // or not the painting worked.
    printer.setOutputFileName(target);
    // paintOnPrinter made its diagnosis for the draft's name; this one is made for the file the
    // user asked for.
    if (painted) return failed(lastSystemError());
    QFile written(draft.fileName());
    // A draft that cannot be opened reads as empty and so fails the trailer check too.
    const QByteArray bytes = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    // A document cut short by the disk lacks its trailer.
    if (!bytes.trimmed().endsWith("%%EOF")) {
        // The printer may have reported success here, so the free space is asked directly before
        // falling back on the system's code.
        if (QStorageInfo(info.absolutePath()).bytesAvailable() == 0) return PrintFailure{WriteFailure{WriteProblem::DiskFull, {}, 0, false}};
        return failed(lastSystemError());
    }
    if (const auto failure = writeWholeFile(target, bytes)) return PrintFailure{failure};
    return std::nullopt;
}

}  // namespace

std::optional<PrintFailure> printPicture(QPrinter& printer, const Scene& scene, const PictureTexts& texts, Ink ink) {
    // A print job without a file, or in another output format, has no finished PDF to check for
    // its trailer, so it is painted directly.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return printToFile(printer, scene, texts, ink);
    return paintOnPrinter(printer, scene, texts, ink);
}

}  // namespace lomivka
