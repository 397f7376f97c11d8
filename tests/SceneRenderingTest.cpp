// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <QBuffer>
#include <QDir>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "InkComparison.h"
#include "SurfaceDrawing.h"
#include "VectorProof.h"
#include "engine/GraphDrawing.h"
#include "engine/SmoothCurve.h"
#include "platform/Fonts.h"
#include "outputs/rendering/FigurePainter.h"
#include "outputs/formats/PictureExport.h"
#include "platform/RasterCanvas.h"

#include <QPainter>
#include <QPrinter>

#if __has_include(<QSvgRenderer>)
#include <QSvgRenderer>
#define LOMIVKA_HAVE_SVG_RENDERER 1
#endif

namespace lomivka {
namespace {

struct Step {
    enum Kind { Draw, NewEntry, Erase } kind;
    EntryTexts texts{};
};

Step draw(const char* a, const char* xMax, const char* yMax) {
    return {Step::Draw, {a, std::string("-") + xMax, xMax, std::string("-") + yMax, yMax}};
}

struct Drawn {
    OffscreenPicture content{QSize(665, 441), clBlack, 1.0};

    explicit Drawn(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            switch (step.kind) {
                case Step::Draw: content.draw(step.texts); break;  // a fault leaves what was drawn
                case Step::NewEntry: content.session().newEntry({}); break;
                case Step::Erase: content.session().erase(800, 600); break;
            }
        }
    }
};

struct ProofCase {
    const char* name;
    std::vector<Step> steps;
};

const ProofCase kProofCases[] = {
    {"DesignExample", {draw("-2.5", "5", "10")}},
    {"OverlaysInSeveralColours",
     {draw("-2.5", "5", "10"), {Step::NewEntry}, draw("1", "5", "10"), {Step::NewEntry}, draw("0.3", "5", "10"),
      {Step::NewEntry}, draw("-0.04", "5", "10")}},
    {"LimitsOfABillion", {draw("1", "1e9", "1e9")}},
    {"LimitsOf9e18", {draw("1e-18", "9e18", "9e18")}},
    {"SteepCurve", {draw("5e6", "5", "10")}},
    {"FaultPartWay", {draw("-2.5", "5", "10"), draw("1", "1e19", "10")}},
    {"NewEntryThenOtherLimits", {draw("-2.5", "5", "10"), {Step::NewEntry}, draw("2", "3", "20")}},
    {"ErasedBetweenDrawings", {draw("-2.5", "5", "10"), {Step::Erase}, draw("1", "2", "4")}},
};

std::string caseName(const testing::TestParamInfo<ProofCase>& p) { return p.param.name; }

class VectorEqualsRaster : public testing::TestWithParam<ProofCase> {};

// A legend naming each drawing by its a, as the windows' is.
std::vector<LegendEntry> legendFor(const Scene& scene, Ink ink = Ink::Colour) {
    const std::vector<LineLook> looks = drawingLooks(scene, ink);
    std::vector<LegendEntry> legend;
    for (const SceneItem& item : scene.items())
        if (const auto* d = std::get_if<SceneDrawing>(&item))
            legend.push_back({QStringLiteral("y = %1·x²").arg(QString::fromStdString(d->texts.a)), looks.at(legend.size())});
    return legend;
}

// The files a drawing leaves the program as, beside the raster and its text cells: what the
// proof compares, read back from a folder when the Windows build wrote them. The files hold
// the picture with its legend below; the proof compares the picture.
struct Exported {
    QImage raster;
    QSize page;  // the files' page in surface pixels
    QByteArray svg, pdf;
    std::vector<QRect> cells, crossed;

    explicit Exported(const std::vector<Step>& steps) {
        Drawn drawn(steps);
        raster = drawn.content.raster().image().copy();
        const Figure withLegend = pictureWithLegend(drawn.content.scene(), legendFor(drawn.content.scene()), Ink::Colour);
        page = withLegend.size.toSize();
        svg = svgOf(withLegend, QStringLiteral("Graf"), QStringLiteral("Graf"));
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        // An empty file, which no renderer reads, when the PDF could not be made.
        if (!writePdf(buffer, withLegend, {QStringLiteral("Graf"), QStringLiteral("Graf"), {}, {}, {}})) pdf.clear();
        cells = textCellsOf(withLegend.layers.front(), &crossed);
        leaveOutMovedLabels(drawn.content.scene(), cells, crossed);
    }
    Exported(const QDir& folder, const QString& name) {
        const auto read = [&](const char* suffix) {
            QFile f(folder.filePath(name + QLatin1String(suffix)));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        raster = QImage::fromData(read(".png"), "PNG");
        svg = read(".svg");
        pdf = read(".pdf");
        for (const QByteArray& line : read(".cells").split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() == 3 && f[0] == "page") page = QSize(f[1].toInt(), f[2].toInt());
            if (f.size() != 5) continue;
            const QRect cell(f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3].toInt());
            cells.push_back(cell);
            if (f[4] == "1") crossed.push_back(cell);
        }
    }
    bool save(const QDir& folder, const QString& name) const {
        const auto write = [&](const char* suffix, const QByteArray& bytes) {
            QFile f(folder.filePath(name + QLatin1String(suffix)));
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        QByteArray png, lines;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        raster.save(&buffer, "PNG");
        lines += QStringLiteral("page %1 %2\n").arg(page.width()).arg(page.height()).toUtf8();
        for (const QRect& c : cells)
            lines += QStringLiteral("%1 %2 %3 %4 %5\n").arg(c.x()).arg(c.y()).arg(c.width()).arg(c.height())
                         .arg(std::find(crossed.begin(), crossed.end(), c) != crossed.end() ? 1 : 0).toUtf8();
        return write(".png", png) && write(".svg", svg) && write(".pdf", pdf) && write(".cells", lines);
    }
    // The picture's part of a rendered page.
    QImage picture(const QImage& rendered) const { return rendered.copy(QRect(QPoint(0, 0), raster.size())); }
};

// The screen's pixels with the pens' colours as paper shows them.
QImage onPaper(const QImage& raster) {
    QImage paper = raster.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < paper.height(); ++y)
        for (int x = 0; x < paper.width(); ++x) {
            const QRgb c = paper.pixel(x, y);
            const Colour colour{static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                               static_cast<std::uint8_t>(qBlue(c))};
            if (std::find(std::begin(kPenColours), std::end(kPenColours), colour) == std::end(kPenColours)) continue;
            const Colour shown = readableOnWhite(colour);
            paper.setPixel(x, y, qRgb(shown.r, shown.g, shown.b));
        }
    return paper;
}

[[maybe_unused]] void expectPdfEqualsRaster(const Exported& e) {  // not where poppler cannot run
    QString error;
    const QImage page = renderedPdf(e.pdf, e.page, &error);
    ASSERT_FALSE(page.isNull()) << error.toStdString();
    EXPECT_EQ(compareInk(onPaper(e.raster), e.picture(page), Rendering::Crisp, e.cells, e.crossed), "");
}

[[maybe_unused]] void expectSvgEqualsRaster(const Exported& e) {
#ifdef LOMIVKA_HAVE_SVG_RENDERER
    QSvgRenderer renderer(e.svg);
    ASSERT_TRUE(renderer.isValid());
    QImage image(e.page, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), e.page));
    painter.end();
    EXPECT_EQ(compareInk(onPaper(e.raster), e.picture(image), Rendering::Antialiased, e.cells, e.crossed), "");
#else
    (void)e;
    GTEST_SKIP() << "no SVG renderer in this build";
#endif
}

// The folder the Windows build's tests leave their files in, for the Linux build's to prove.
std::optional<QDir> proofFolder() {
    const QString path = qEnvironmentVariable("LOMIVKA_PROOF_DIR");
    if (path.isEmpty()) return std::nullopt;
    QDir().mkpath(path);
    return QDir(path);
}

#ifdef Q_OS_WIN
// Under Wine there is no pdftoppm and no SVG renderer: the files go to the folder, and the
// Linux build's WindowsFiles tests prove them.
TEST_P(VectorEqualsRaster, Written) {
    const auto folder = proofFolder();
    ASSERT_TRUE(folder) << "LOMIVKA_PROOF_DIR names no folder";
    EXPECT_TRUE(Exported(GetParam().steps).save(*folder, QString::fromLatin1(GetParam().name)));
}
#else
TEST_P(VectorEqualsRaster, AsPdf) { expectPdfEqualsRaster(Exported(GetParam().steps)); }
TEST_P(VectorEqualsRaster, AsSvg) { expectSvgEqualsRaster(Exported(GetParam().steps)); }

// The same proofs over the files the Windows build wrote (LOMIVKA_PROOF_DIR).
class WindowsFiles : public testing::TestWithParam<ProofCase> {
protected:
    void SetUp() override {
        const auto folder = proofFolder();
        if (!folder) GTEST_SKIP() << "LOMIVKA_PROOF_DIR is not set";
        written.emplace(*folder, QString::fromLatin1(GetParam().name));
        ASSERT_FALSE(written->raster.isNull()) << "no files for " << GetParam().name;
    }
    std::optional<Exported> written;
};
TEST_P(WindowsFiles, PdfEqualsRaster) { expectPdfEqualsRaster(*written); }
TEST_P(WindowsFiles, SvgEqualsRaster) { expectSvgEqualsRaster(*written); }
INSTANTIATE_TEST_SUITE_P(Drawings, WindowsFiles, testing::ValuesIn(kProofCases), caseName);
#endif

INSTANTIATE_TEST_SUITE_P(Drawings, VectorEqualsRaster, testing::ValuesIn(kProofCases), caseName);

#ifndef Q_OS_WIN  // poppler reads the PDFs; the Windows build's PDF comes from the same code
// The labels stay text: found in the SVG as text elements and in the PDF's text; the title and
// description go with the files.
TEST(SceneRendering, LabelsAreText) {
    Drawn drawn({draw("-2.5", "5", "10")});
    const Figure page = pictureOnly(drawn.content.scene(), Ink::Colour);
    const QByteArray svg = svgOf(page, QStringLiteral("y = -2.5·x²"), QStringLiteral("y = -2.5·x² <černá>"));
    for (const char* label : {">-5</text>", ">5</text>", ">-10</text>", ">10</text>", ">x</text>", ">y</text>"})
        EXPECT_TRUE(svg.contains(label)) << label;
    EXPECT_TRUE(svg.contains("<title>y = -2.5·x²</title>"));
    EXPECT_TRUE(svg.contains("<desc>y = -2.5·x² &lt;černá&gt;</desc>"));
    EXPECT_TRUE(svg.contains("stroke-width=\"3\"")) << "the curve's pen";

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("p.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(writePdf(file, page, {QStringLiteral("y = -2.5·x²"), QStringLiteral("y = -2.5·x² černá"), {}, {}, {}}));
    file.close();
    // The glyphs come out spaced apart; in order they spell the labels.
    QString error;
    QString text = pdfText(file.fileName(), true, &error);
    ASSERT_FALSE(text.isEmpty()) << error.toStdString();
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_EQ(text, QStringLiteral("-55-10100xy"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("y = -2.5·x² černá")) << "the subject in the document's metadata";
}

// Printed: the picture with its legend centred on the page, as large as fits, the description
// under it as text; every curve named.
TEST(SceneRendering, PrintsTheLegendAndTheDescription) {
    Drawn drawn({draw("1", "5", "10"), draw("-0.5", "5", "10"), draw("3", "5", "10"), draw("0.2", "5", "10")});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tisk.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString description = QStringLiteral("4 grafy: y = 1·x², y = -0.5·x², y = 3·x², y = 0.2·x²");
    const std::vector<LegendEntry> legend = legendFor(drawn.content.scene());
    ASSERT_FALSE(printPicture(printer, drawn.content.scene(), {QString(), description, legend, {}, description}, Ink::Colour).has_value());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QSize pageSize(595, 842);  // A4 in points, drawn one pixel a point
    QString error;
    const QImage page = renderedPdf(file.readAll(), pageSize, &error);
    ASSERT_FALSE(page.isNull()) << error.toStdString();
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    EXPECT_LE(std::abs((ink.left() - page.rect().left()) - (page.rect().right() - ink.right())), 6) << "centred across";
    EXPECT_LE(std::abs((ink.top() - page.rect().top()) - (page.rect().bottom() - ink.bottom())), 12) << "centred down";
    EXPECT_GT(ink.width(), pageSize.width() * 8 / 10) << "as large as fits";

    const QString text = pdfText(path, false, &error).simplified();
    EXPECT_TRUE(text.contains(description)) << text.toStdString();
    for (const LegendEntry& entry : legend) EXPECT_TRUE(text.contains(entry.text)) << entry.text.toStdString();
}

// The legend lies below the picture, never over it, and names the drawings in order.
TEST(SceneRendering, LegendBelowThePicture) {
    Drawn drawn({draw("1", "5", "10"), draw("-0.5", "5", "10")});
    const Figure page = pictureWithLegend(drawn.content.scene(), legendFor(drawn.content.scene()), Ink::Colour);
    ASSERT_EQ(page.layers.size(), 2u);
    const Layer& legend = page.layers.back();
    EXPECT_GE(legend.origin.y(), 441);
    EXPECT_EQ(page.size, QSizeF(665, 441 + legend.clip.height()));
    QStringList texts;
    for (const DisplayItem& item : legend.items)
        if (const auto* text = std::get_if<TextItem>(&item)) texts << text->text;
    EXPECT_EQ(texts, QStringList({QStringLiteral("y = 1·x²"), QStringLiteral("y = -0.5·x²")}));
}
#endif

// Black and white: every curve black, each colour of the sequence with a dash pattern whose
// runs differ from every other's, and no colour anywhere in the file.
TEST(SceneRendering, BlackAndWhiteTellsTheCurvesApartByTheirDashes) {
    std::vector<std::vector<int>> runsByColour;
    for (const Colour colour : kPenColours) {
        Figure page{QSizeF(600, 20), 1.0, {Layer{QPointF(0, 0), QRectF(), {}}}};
        page.layers.front().items.emplace_back(
            LineItem{QPolygonF({QPointF(0, 10), QPointF(600, 10)}), LinePen{clBlack, 3, dashPattern(colour, 1.0)}});
        QImage image(600, 20, QImage::Format_RGB32);
        QPainter painter(&image);
        paintFigure(painter, page);
        painter.end();
        // The lengths of the first runs of ink and paper along the line's middle.
        std::vector<int> runs;
        int length = 0;
        bool ink = qGray(image.pixel(0, 10)) < 128;
        for (int x = 0; x < 600 && runs.size() < 12; ++x, ++length)
            if ((qGray(image.pixel(x, 10)) < 128) != ink) {
                runs.push_back(length);
                length = 0;
                ink = !ink;
            }
        runsByColour.push_back(runs);
    }
    EXPECT_TRUE(runsByColour.front().empty()) << "the first colour's curve is solid";
    for (std::size_t i = 0; i < runsByColour.size(); ++i)
        for (std::size_t j = i + 1; j < runsByColour.size(); ++j) EXPECT_NE(runsByColour[i], runsByColour[j]) << i << " " << j;

    Drawn drawn({draw("1", "5", "10"), draw("-0.5", "5", "10"), draw("3", "5", "10"), draw("0.2", "5", "10")});
    const QImage rendered = figureImage(pictureWithLegend(drawn.content.scene(),
                                                        legendFor(drawn.content.scene(), Ink::BlackAndWhite), Ink::BlackAndWhite), 96);
    int coloured = 0, inked = 0;
    for (int y = 0; y < rendered.height(); ++y)
        for (int x = 0; x < rendered.width(); ++x) {
            const QRgb c = rendered.pixel(x, y);
            coloured += qRed(c) != qGreen(c) || qGreen(c) != qBlue(c);
            inked += qGray(c) < 128;
        }
    EXPECT_EQ(coloured, 0);
    EXPECT_GT(inked, 2000);
}

// The patterns lines are told apart by: each differs from every other, the colours' own first.
TEST(LineLooks, EveryPatternDiffersAndTheColoursKeepTheirs) {
    const std::vector<LinePattern>& patterns = linePatterns();
    EXPECT_GE(patterns.size(), 50u);
    for (std::size_t i = 0; i < patterns.size(); ++i)
        for (std::size_t j = i + 1; j < patterns.size(); ++j) EXPECT_NE(patterns[i].lengths, patterns[j].lengths) << i << " " << j;
    for (std::size_t c = 0; c < std::size(kPenColours); ++c) EXPECT_EQ(dashPattern(kPenColours[c], 1.0), patterns[c].lengths);
}

// Drawings as a class makes them: 25 in a row, all black past the ninth colour. No two look
// alike on a page in either ink, and the page's curves are drawn as their looks say; the same
// curve drawn again keeps its look.
TEST(LineLooks, DrawingsThatShareAColourLookDifferent) {
    std::vector<std::string> values;
    std::vector<Step> steps;
    for (int i = 1; i <= 25; ++i) steps.push_back(draw(std::to_string(i).c_str(), "5", "10"));
    const Drawn drawn(steps);
    const Scene& scene = drawn.content.scene();
    for (const Ink ink : {Ink::Colour, Ink::BlackAndWhite}) {
        SCOPED_TRACE(ink == Ink::Colour ? "colour" : "black and white");
        const std::vector<LineLook> looks = drawingLooks(scene, ink);
        ASSERT_EQ(looks.size(), 25u);
        for (std::size_t i = 0; i < looks.size(); ++i)
            for (std::size_t j = i + 1; j < looks.size(); ++j) EXPECT_NE(looks[i], looks[j]) << i << " " << j;
        std::set<std::pair<QRgb, std::vector<qreal>>> pens;
        for (const DisplayItem& item : sceneLayer(scene, {ink}).items)
            if (const auto* line = std::get_if<LineItem>(&item))
                pens.insert({qRgb(line->pen.colour.r, line->pen.colour.g, line->pen.colour.b), line->pen.dashes});
        EXPECT_EQ(pens.size(), 25u);
        if (ink == Ink::BlackAndWhite) {
            for (const LineLook& look : looks) EXPECT_EQ(look.colour, clBlack);
        }
    }
    EXPECT_EQ(drawingLooks(scene, Ink::Colour)[0], (LineLook{clBlack, 0})) << "the first round solid";
    EXPECT_NE(drawingLooks(scene, Ink::Colour)[9].pattern, 0u) << "the second round dashed";

    const Drawn again({draw("1", "5", "10"), {Step::NewEntry}, {Step::NewEntry}, {Step::NewEntry}, {Step::NewEntry},
                       {Step::NewEntry}, {Step::NewEntry}, {Step::NewEntry}, {Step::NewEntry}, {Step::NewEntry},
                       draw("2", "5", "10"), draw("2", "5", "10")});
    const std::vector<LineLook> looks = drawingLooks(again.content.scene(), Ink::BlackAndWhite);
    EXPECT_NE(looks[0], looks[1]);
    EXPECT_EQ(looks[1], looks[2]);
}

// On paper and the projector every pen colour stands out from white at least 3:1: yellow
// darker in its own hue, the others as designed; the screen keeps the designed yellow.
TEST(PaperColours, EveryPenReadableOnWhiteInItsOwnHue) {
    for (const Colour c : kPenColours) {
        const Colour paper = readableOnWhite(c);
        EXPECT_GE(contrastOnWhite(paper), kLeastContrastOnWhite);
        if (contrastOnWhite(c) >= kLeastContrastOnWhite) {
            EXPECT_EQ(paper, c);
            continue;
        }
        EXPECT_LT(contrastOnWhite(paper), kLeastContrastOnWhite + 0.1) << "no darker than it must be";
        for (const auto& [designed, shown] : {std::pair{c.r, paper.r}, std::pair{c.g, paper.g}, std::pair{c.b, paper.b}})
            EXPECT_NEAR(shown, designed * paper.r / std::max(1, int(c.r)), 1) << "the same hue";
    }
    EXPECT_NE(readableOnWhite(clYellow), clYellow);

    std::vector<Step> steps;
    for (const char* a : {"1", "2", "3", "4", "5"}) steps.push_back(draw(a, "5", "10"));
    const Drawn drawn(steps);
    const auto yellowPixels = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == qRgb(255, 255, 0);
        return n;
    };
    EXPECT_GT(yellowPixels(drawn.content.raster().image()), 100);
    EXPECT_EQ(yellowPixels(figureImage(pictureWithLegend(drawn.content.scene(), legendFor(drawn.content.scene()), Ink::Colour), 96)), 0);
}

// The labels of a layer of the scene: each text with the white cell behind it and its glyphs.
struct LabelCell {
    QRectF cell;
    QString text;
    QRectF glyphs;
};
std::vector<LabelCell> labelCellsOf(const Layer& layer) {
    std::vector<LabelCell> labels;
    for (std::size_t k = 0; k + 1 < layer.items.size(); ++k)
        if (const auto* cell = std::get_if<RectItem>(&layer.items[k]); cell && cell->colour == clWhite)
            if (const auto* text = std::get_if<TextItem>(&layer.items[k + 1])) {
                const qreal advance = QFontMetricsF(Fonts::ofApplication().scalable(text->pixelSize)).horizontalAdvance(text->text);
                EXPECT_LE(advance * text->widthScale, cell->rect.width() + 0.5) << text->text.toStdString();
                const QRectF ink = QFontMetricsF(Fonts::ofApplication().scalable(text->pixelSize)).tightBoundingRect(text->text);
                labels.push_back({cell->rect, text->text,
                                  QRectF(text->origin + QPointF(ink.left() * text->widthScale, ink.top()),
                                         QSizeF(ink.width() * text->widthScale, ink.height()))});
            }
    return labels;
}

// Every label whole inside the picture, off the axes, their ticks and the other labels.
void expectLabelsWhole(const Layer& picture, QSizeF size) {
    const std::vector<LabelCell> labels = labelCellsOf(picture);
    EXPECT_GE(labels.size(), 7u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(labels[i].text.left(40).toStdString());
        EXPECT_TRUE(QRectF(QPointF(0, 0), size).adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(labels[i].cell));
        for (const DisplayItem& item : picture.items)
            if (const auto* rect = std::get_if<RectItem>(&item); rect && rect->colour != clWhite) {
                // The glyphs' box is whole pixels: half a pixel of it may be blank.
                EXPECT_FALSE(rect->rect.intersects(labels[i].glyphs.adjusted(0.5, 0.5, -0.5, -0.5))) << "over an axis or a tick";
            }
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i].cell.intersects(labels[j].cell)) << "over " << labels[j].text.left(40).toStdString();
    }
}

// Limits whose labels run past the screen's edge: on a page each stands whole, moved inward;
// only a value too long for the picture gives its middle to an ellipsis.
TEST(SceneRendering, LabelsWholeOnPaper) {
    const std::string longValue = "1" + std::string(299, '0');
    const struct {
        std::string a, limit;
        bool shortened;
    } cases[] = {{"1", "100", false}, {"1e-300", "1e300", false}, {"1e-18", "9e18", false}, {"1e-600", longValue, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit.substr(0, 20));
        const Drawn drawn({draw(c.a.c_str(), c.limit.c_str(), c.limit.c_str())});
        const Scene& scene = drawn.content.scene();
        for (const Ink ink : {Ink::Colour, Ink::BlackAndWhite}) {
            const Figure page = pictureWithLegend(scene, legendFor(scene, ink), ink);
            expectLabelsWhole(page.layers.front(), QSizeF(scene.width(), scene.height()));
            QStringList texts;
            for (const LabelCell& label : labelCellsOf(page.layers.front())) texts << label.text;
            const QString limit = QString::fromStdString(c.limit);
            for (const QString& whole : {limit, u'-' + limit})
                EXPECT_EQ(texts.contains(whole), !c.shortened) << texts.join(" | ").left(200).toStdString();
            if (c.shortened) {
                EXPECT_TRUE(texts.join(' ').contains(QChar(0x2026)));
            }
        }
    }
}

// Past ten drawings the legend stands in columns, every entry whole, as wide as the picture.
TEST(SceneRendering, ManyDrawingsInColumns) {
    std::vector<Step> steps;
    for (int i = 1; i <= 25; ++i) steps.push_back(draw(std::to_string(-i).c_str(), "5", "10"));
    const Drawn drawn(steps);
    const std::vector<LegendEntry> legend = legendFor(drawn.content.scene());
    const Figure page = pictureWithLegend(drawn.content.scene(), legend, Ink::Colour);
    const Layer& layer = page.layers.back();
    std::set<qreal> columns;
    QStringList texts;
    for (const DisplayItem& item : layer.items)
        if (const auto* text = std::get_if<TextItem>(&item)) {
            columns.insert(text->origin.x());
            texts << text->text;
            EXPECT_LE(text->origin.x() + QFontMetricsF(Fonts::ofApplication().scalable(text->pixelSize)).horizontalAdvance(text->text),
                      layer.clip.width() + 1e-6);
        }
    EXPECT_GE(columns.size(), 3u);
    for (const LegendEntry& entry : legend) EXPECT_TRUE(texts.contains(entry.text)) << entry.text.toStdString();
    EXPECT_LE(layer.clip.width(), drawn.content.scene().width());
}

// A PNG for print: the page at 300 dots per inch, which the file says.
TEST(SceneRendering, PrintResolutionPng) {
    Drawn drawn({draw("-2.5", "5", "10")});
    const Figure page = pictureWithLegend(drawn.content.scene(), legendFor(drawn.content.scene()), Ink::Colour);
    const QImage image = figureImage(page, kPrintDotsPerInch);
    EXPECT_EQ(image.width(), qRound(665 * 300 / 96.0));
    EXPECT_NEAR(image.height(), page.size.height() * 300 / 96.0, 1);
    EXPECT_EQ(image.dotsPerMeterX(), qRound(300 / 0.0254));
    // The curve is there, smooth: at 300 dpi a vertex of the design parabola's edge is inked.
    const QImage screenSized = image.scaled(665, image.height() * 665 / image.width());
    EXPECT_LT(qGray(screenSized.pixel(332, 221)), 128) << "the vertex";
}

// A shape drawn again at the same place hides the earlier one, so overlays stay small; a
// clear of the whole surface starts the scene again.
TEST(SceneRendering, KeepsWhatShows) {
    const auto shapes = [](const Drawn& d) { return sceneLayer(d.content.scene(), {Ink::Colour}).items.size(); };
    Drawn once({draw("-2.5", "5", "10")});
    Drawn twice({draw("-2.5", "5", "10"), {Step::NewEntry}, draw("-2.5", "5", "10")});
    EXPECT_EQ(shapes(twice), shapes(once));
    std::vector<Step> again(300, draw("1", "1e9", "1e9"));
    Drawn often(again);
    Drawn single({draw("1", "1e9", "1e9")});
    EXPECT_EQ(shapes(often), shapes(single));
    EXPECT_LT(shapes(single), 40u) << "neighbouring ticks are one shape";

    Drawn erased({draw("-2.5", "5", "10"), {Step::Erase}});
    EXPECT_EQ(erased.content.scene().drawingCount(), 0u);
    EXPECT_EQ(shapes(erased), 1u) << "the white fill";
}

// The scene keeps how far a drawing got: a fault part-way leaves its curve where the screen's
// stopped, and later steps out.
TEST(SceneRendering, KeepsHowFarADrawingGot) {
    // i × (Xmax − Xmin) overflows at the third column.
    Drawn drawn({{Step::Draw, {"1e-4932", "-3e4931", "3e4931", "-3e4931", "3e4931"}}});
    const auto& d = std::get<SceneDrawing>(drawn.content.scene().items().back());
    EXPECT_EQ(d.progress.step, DrawingStep::Curve);
    EXPECT_EQ(curveColumnsDrawn(d), 2);
    // What it drew: seven labels, both axes, the curve's two columns, and no tick.
    std::vector<std::size_t> kinds(3);
    for (const SceneMark& mark : d.marks) ++kinds[mark.index()];
    EXPECT_EQ(kinds, (std::vector<std::size_t>{7, 2, 1}));
    EXPECT_EQ(std::get<SceneCurve>(d.marks.back()).columns, 2);
    Drawn ticks({draw("1e-37", "1e19", "10")});
    EXPECT_EQ(std::get<SceneDrawing>(ticks.content.scene().items().back()).progress.step, DrawingStep::XTicks);
    Drawn done({draw("1", "5", "10"), draw("1", "5", "10")});
    const auto& second = std::get<SceneDrawing>(done.content.scene().items().back());
    EXPECT_EQ(second.progress.step, DrawingStep::Done);
    EXPECT_EQ(second.found.fontColour, clBlack) << "the first drawing set the font colour";
    EXPECT_EQ(std::get<SceneDrawing>(done.content.scene().items().front()).found.fontColour, clBlack) << "as created";
}

// The smooth curve: every point on y = a·x², every segment within 0.05 of a pixel of it, from
// the first column to the last the screen placed, leaving the picture where the curve does.
TEST(SmoothCurve, FollowsTheParabolaClosely) {
    const struct {
        const char *a, *xMax, *yMax;
        int columns;
    } cases[] = {
        {"-2.5", "5", "10", 665}, {"1", "5", "10", 665},   {"0.01", "5", "10", 665}, {"5e6", "5", "10", 665},
        {"1", "1e300", "1e300", 665}, {"1e-18", "9e18", "9e18", 665}, {"-2.5", "5", "10", 200}, {"3", "1", "1", 665},
    };
    constexpr double kMargin = 5, kTolerance = 0.02;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " ±" + c.xMax + " ±" + c.yMax + " columns " + std::to_string(c.columns));
        const EntryTexts t{c.a, std::string("-") + c.xMax, c.xMax, std::string("-") + c.yMax, c.yMax};
        const PlotInput in = std::get<PlotInput>(validate(t));
        const auto truth = [&](long double column) { return curveRow(in, Extended(column), 665, 441).value(); };
        const auto visible = [](long double row) { return row >= -kMargin && row <= 440 + kMargin; };
        const std::vector<CurvePiece> pieces = smoothCurve(in, 665, 441, c.columns, {kMargin, kTolerance});
        ASSERT_FALSE(pieces.empty());
        std::size_t points = 0;
        for (const CurvePiece& piece : pieces) {
            points += piece.size();
            const auto atEdge = [](const CurvePoint& p) { return std::abs(std::abs(p.row - 220) - (220 + kMargin)) < 1e-3; };
            for (std::size_t k = 0; k < piece.size(); ++k) {
                const CurvePoint p = piece[k];
                const bool end = k == 0 || k + 1 == piece.size();
                // A piece's ends may lie on the band's edge where the curve crosses it steeper
                // than numbers can tell apart; all else lies on the curve.
                if (!(end && atEdge(p))) {
                    ASSERT_NEAR(p.row, static_cast<double>(truth(p.column)), 1e-6) << "at column " << p.column;
                }
                ASSERT_TRUE(visible(p.row) || atEdge(p)) << p.row;
                if (k == 0 || (k == 1 && atEdge(piece[0])) || (k + 1 == piece.size() && atEdge(p))) continue;
                const CurvePoint q = piece[k - 1];
                const long double middle = (static_cast<long double>(p.column) + q.column) / 2;
                ASSERT_LE(std::abs((p.row + q.row) / 2 - static_cast<double>(truth(middle))), 0.05)
                    << "between columns " << q.column << " and " << p.column;
            }
            // A piece ends inside only at the ends of the screen's curve.
            for (const CurvePoint end : {piece.front(), piece.back()})
                if (end.column > 0 && end.column < c.columns - 1) {
                    EXPECT_NEAR(std::abs(end.row - 220), 220 + kMargin, 1e-3);
                }
        }
        EXPECT_LT(points, 2000u) << "bounded however steep";
        // Where the screen's curve starts and ends inside the band, so does this one.
        if (visible(truth(0))) {
            EXPECT_EQ(pieces.front().front().column, 0.0);
        }
        if (visible(truth(c.columns - 1))) {
            EXPECT_EQ(pieces.back().back().column, c.columns - 1.0);
        }
    }
}

}  // namespace
}  // namespace lomivka

namespace lomivka {
namespace {

// The projector's page on screens small and large, at 100 %, 150 % and 200 %, with 1, 10 and 25
// drawings: the picture as large as fits with the legend beside it (in a third of the width at
// most) or below it, pens (the axes' too, as painted) at least 0.6 % and digits at least 3 % of
// the screen's height, nothing outside the screen, nothing over the picture, every label whole
// and off the axes and the other labels.
TEST(Projection, ReadableFromTheBackRowOnEveryScreen) {
    for (const int count : {1, 10, 25}) {
        std::vector<Step> steps;
        for (int i = 1; i <= count; ++i) steps.push_back(draw(std::to_string(i % 2 ? i : -i).c_str(), "100", "100"));
        const Drawn drawn(steps);
        const Scene& scene = drawn.content.scene();
        for (const QSize device : {QSize(1024, 768), QSize(1920, 1080), QSize(3840, 2160)})
            for (const qreal scale : {1.0, 1.5, 2.0}) {
                const QSizeF screen = QSizeF(device) / scale;
                SCOPED_TRACE(std::to_string(count) + " drawings on " + std::to_string(device.width()) + "x" +
                             std::to_string(device.height()) + " at " + std::to_string(scale));
                std::vector<LegendEntry> entries = legendFor(scene);
                for (LegendEntry& entry : entries) entry.brief = u'a' + entry.text.mid(1, entry.text.size() - 4);
                const Figure page = projectionFigure(scene, entries, screen);
                ASSERT_EQ(page.layers.size(), 2u);
                const Layer& picture = page.layers[0];
                const Layer& legend = page.layers[1];
                const QRectF shown(picture.origin, picture.clip.size() * picture.scale);
                const QRectF legendArea(legend.origin, legend.clip.size());
                const QRectF whole(QPointF(0, 0), screen);
                EXPECT_TRUE(whole.contains(shown)) << "the picture on the screen";
                EXPECT_TRUE(whole.contains(legendArea)) << "the legend on the screen";
                EXPECT_FALSE(shown.intersects(legendArea)) << "the legend beside or below";
                if (legendArea.left() >= shown.right()) {
                    EXPECT_LE(legendArea.width(), screen.width() / 3 + 1e-6);
                }
                EXPECT_GT(std::max(shown.width() / screen.width(), shown.height() / screen.height()), 0.5) << "large";
                const qreal minPen = kProjectionPenShare * screen.height() - 1e-9;
                const qreal minDigits = kProjectionTextShare * screen.height() - 1e-9;
                for (const Layer* layer : {&picture, &legend})
                    for (const DisplayItem& item : layer->items) {
                        if (const auto* line = std::get_if<LineItem>(&item)) {
                            EXPECT_GE(line->pen.width * layer->scale, minPen);
                        }
                        if (const auto* text = std::get_if<TextItem>(&item)) {
                            const QFontMetricsF metrics(Fonts::ofApplication().scalable(text->pixelSize));
                            EXPECT_GE(metrics.tightBoundingRect(QStringLiteral("0123456789")).height() * layer->scale, minDigits);
                        }
                        if (const auto* rect = std::get_if<RectItem>(&item); rect && layer == &picture && rect->colour != clWhite) {
                            EXPECT_GE(std::min(rect->rect.width(), rect->rect.height()) * layer->scale, minPen);
                        }
                    }
                expectLabelsWhole(picture, QSizeF(scene.width(), scene.height()));
                QStringList said;
                for (const DisplayItem& item : legend.items)
                    if (const auto* text = std::get_if<TextItem>(&item)) said << text->text;
                for (int i = 1; i <= count; ++i) {
                    const QString value = QString::number(i % 2 ? i : -i);
                    EXPECT_TRUE(said.contains(QStringLiteral("y = %1·x²").arg(value)) || said.contains(QStringLiteral("a = ") + value))
                        << "every value in the legend: " << value.toStdString();
                }

                // The y axis as painted, a quarter down the picture, where no curve crosses it.
                if (device.width() != 1920) continue;  // one size in pixels is enough
                QImage frame(screen.toSize(), QImage::Format_RGB32);
                QPainter painter(&frame);
                paintFigure(painter, page);
                painter.end();
                const QPointF axis = picture.origin + QPointF(scene.width() / 2.0, scene.height() / 4.0) * picture.scale;
                int left = qRound(axis.x()), right = left;
                const int row = qRound(axis.y());
                while (left > 0 && qGray(frame.pixel(left - 1, row)) < 200) --left;
                while (right + 1 < frame.width() && qGray(frame.pixel(right + 1, row)) < 200) ++right;
                EXPECT_GE(right - left + 1, minPen) << "the y axis as painted";
            }
    }
}

// What the projector's view keeps between frames (glyphs as pixels, lines as outlines) paints
// what a fresh memory does, the first time and after one drawing more, where glyphs are cut by
// the picture's edge, and at a fractional pixel ratio; and what painting without memory does,
// but for glyphs' edge pixels, which may differ by a few levels in 255 (a glyph copied to
// another place was filled where Qt rounds its outline's points otherwise).
TEST(Projection, PaintedFromMemoryAsPaintedAnew) {
    const auto painted = [](const Figure& page, qreal ratio, PaintMemory* memory) {
        QImage frame((page.size * ratio).toSize(), QImage::Format_RGB32);
        frame.setDevicePixelRatio(ratio);
        frame.fill(Qt::gray);
        QPainter painter(&frame);
        paintFigure(painter, page, memory);
        return frame;
    };
    const auto largestDifference = [](const QImage& a, const QImage& b) {
        int most = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                for (const int shift : {0, 8, 16})
                    most = std::max(most, std::abs(int((a.pixel(x, y) >> shift) & 0xff) - int((b.pixel(x, y) >> shift) & 0xff)));
        return most;
    };
    struct Case {
        const char* name;
        const char* xMax;
        const char* yMax;
        QSizeF screen;
        qreal ratio;
    } cases[] = {{"labels cut by the edge", "1e300", "1e300", QSizeF(1920, 1080), 1.0},
                 {"dense ticks", "25", "40", QSizeF(1280, 720), 1.5},
                 {"4K", "5", "10", QSizeF(3840, 2160), 1.0}};
    // Large texts by hand: none at all, one across the clip's edge, one over a colour, one on
    // another's edge.
    Figure texts{QSizeF(400, 300), 1.0, {}};
    Layer layer{QPointF(0, 0), QRectF(0, 0, 300, 300), {}};
    layer.items.emplace_back(RectItem{QRectF(0, 150, 400, 150), clYellow});
    for (const auto& [at, text] : {std::pair{QPointF(10, 100), QString()}, {QPointF(220, 100), QStringLiteral("88")},
                                   {QPointF(10, 250), QStringLiteral("-10")}, {QPointF(40, 130), QStringLiteral("AV")}})
        layer.items.emplace_back(TextItem{at, text, 96, 1.0, clBlue});
    texts.layers.push_back(layer);
    PaintMemory kept;
    for (int again = 0; again < 2; ++again) EXPECT_LE(largestDifference(painted(texts, 1.0, &kept), painted(texts, 1.0, nullptr)), 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Step> steps;
        for (int i = 1; i <= 12; ++i) steps.push_back(draw(std::to_string(i % 2 ? i / 4.0 : -i / 4.0).c_str(), c.xMax, c.yMax));
        PaintMemory memory;
        for (const std::size_t shown : {steps.size() - 1, steps.size(), steps.size()}) {
            const Drawn drawn(std::vector<Step>(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(shown)));
            const Figure page = projectionFigure(drawn.content.scene(), legendFor(drawn.content.scene()), c.screen);
            PaintMemory fresh;
            const QImage remembered = painted(page, c.ratio, &memory);
            EXPECT_EQ(remembered, painted(page, c.ratio, &fresh)) << shown << " drawings";
            EXPECT_LE(largestDifference(remembered, painted(page, c.ratio, nullptr)), 8) << shown << " drawings";
        }
    }
}

}  // namespace
}  // namespace lomivka
