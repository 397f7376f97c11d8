// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <QBuffer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "InkComparison.h"
#include "VectorProof.h"
#include "MemoryPicture.h"
#include "engine/GraphDrawing.h"
#include "platform/LineRaster.h"
#include "platform/PictureExport.h"

#include <QPrinter>

#if __has_include(<QSvgRenderer>)
#include <QPainter>
#include <QSvgRenderer>
#define LOMIVKA_HAVE_SVG_RENDERER 1
#endif

namespace lomivka {
namespace {

// The run found without walking is the one the walk plots, for lines near and far.
TEST(VisibleRun, MatchesTheWalk) {
    std::mt19937_64 random(20261216);
    const std::int64_t scales[] = {8, 700, 1'000'000'000, INT64_MAX};
    const ClipRect clips[] = {{0, 0, 664, 440}, {-1, -1, 665, 441}, {5, 5, 5, 5}};
    for (int i = 0; i < 40'000; ++i) {
        const std::int64_t scale = scales[i % 4];
        std::uniform_int_distribution<std::int64_t> coordinate(-scale, scale);
        const auto pick = [&] { return i % 3 == 0 ? coordinate(random) % 800 : coordinate(random); };
        const std::int64_t x0 = pick(), y0 = pick(), x1 = pick(), y1 = pick();
        const bool includeEnd = i % 2 == 0;
        const ClipRect& clip = clips[i % 3];
        std::optional<PixelRun> walked;
        rasterizeLine(x0, y0, x1, y1, includeEnd, clip, [&](std::int64_t x, std::int64_t y) {
            if (!walked) walked = PixelRun{x, y, x, y};
            walked->lastX = x;
            walked->lastY = y;
        });
        const auto found = visibleRun(x0, y0, x1, y1, includeEnd, clip);
        const auto line = std::to_string(x0) + "," + std::to_string(y0) + " -> " + std::to_string(x1) + "," +
                          std::to_string(y1);
        ASSERT_EQ(found.has_value(), walked.has_value()) << line;
        if (!found) continue;
        EXPECT_EQ(found->firstX, walked->firstX) << line;
        EXPECT_EQ(found->firstY, walked->firstY) << line;
        EXPECT_EQ(found->lastX, walked->lastX) << line;
        ASSERT_EQ(found->lastY, walked->lastY) << line;
    }
}

struct Step {
    enum Kind { Draw, NewEntry, Erase } kind;
    EntryTexts texts{};
};

Step draw(const char* a, const char* xMax, const char* yMax) {
    return {Step::Draw, {a, std::string("-") + xMax, xMax, std::string("-") + yMax, yMax}};
}

struct Drawn {
    MemoryPicture picture{665, 441, clBlack};
    GraphCounter counter;

    explicit Drawn(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            switch (step.kind) {
                case Step::Draw:
                    try {
                        DrawGraph(std::get<PlotInput>(Validate(step.texts)), step.texts, picture, counter);
                    } catch (const FloatingPointFault&) {
                        // what was drawn stays, as on the screen
                    }
                    break;
                case Step::NewEntry: counter.advance(); break;
                case Step::Erase:
                    picture.recorder().setBrushColor(clWhite);
                    picture.recorder().fillRect(0, 0, 800, 600);
                    counter.reset();
                    break;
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

class VectorEqualsRaster : public testing::TestWithParam<ProofCase> {};

TEST_P(VectorEqualsRaster, AsPdf) {
    Drawn drawn(GetParam().steps);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    writePdf(pdf, drawn.picture.vectors(), QStringLiteral("Graf"));
    QString error;
    const QImage page = renderedPdf(pdf.data(), QSize(665, 441), &error);
    ASSERT_FALSE(page.isNull()) << error.toStdString();
    std::vector<QRect> crossed;
    const std::vector<QRect> cells = textCellsOf(drawn.picture.vectors(), &crossed);
    EXPECT_EQ(compareInk(drawn.picture.raster().image(), page, Rendering::Crisp, cells, crossed), "");
}

#ifdef LOMIVKA_HAVE_SVG_RENDERER
TEST_P(VectorEqualsRaster, AsSvg) {
    Drawn drawn(GetParam().steps);
    QSvgRenderer renderer(svgOf(drawn.picture.vectors(), QStringLiteral("Graf")));
    ASSERT_TRUE(renderer.isValid());
    QImage image(665, 441, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, 665, 441));
    painter.end();
    std::vector<QRect> crossed;
    const std::vector<QRect> cells = textCellsOf(drawn.picture.vectors(), &crossed);
    EXPECT_EQ(compareInk(drawn.picture.raster().image(), image, Rendering::Antialiased, cells, crossed), "");
}
#endif

INSTANTIATE_TEST_SUITE_P(Drawings, VectorEqualsRaster, testing::ValuesIn(kProofCases),
                         [](const testing::TestParamInfo<ProofCase>& p) { return std::string(p.param.name); });

// The labels stay text: found in the SVG as text elements and in the PDF's text.
TEST(VectorDrawing, LabelsAreText) {
    Drawn drawn({draw("-2.5", "5", "10")});
    const QByteArray svg = svgOf(drawn.picture.vectors(), QStringLiteral("y = -2.5·x² <černá>"));
    for (const char* label : {">-5</text>", ">5</text>", ">-10</text>", ">10</text>", ">x</text>", ">y</text>"})
        EXPECT_TRUE(svg.contains(label)) << label;
    EXPECT_TRUE(svg.contains("<desc>y = -2.5·x² &lt;černá&gt;</desc>"));
    EXPECT_TRUE(svg.contains("stroke-width=\"3\"")) << "the curve's pen";

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils) is missing";
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("p.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    writePdf(file, drawn.picture.vectors(), QString());
    file.close();
    QProcess extract;
    extract.start(pdftotext, {QStringLiteral("-raw"), file.fileName(), QStringLiteral("-")});
    ASSERT_TRUE(extract.waitForFinished(60'000));
    // Glyphs of the bitmap face come out one by one; in order they spell the labels.
    QString text = QString::fromUtf8(extract.readAllStandardOutput());
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_EQ(text, QStringLiteral("-55-10100xy"));
}

// Printed: the picture centred on the page, as large as fits, the caption under it as text.
TEST(VectorDrawing, PrintsCentredWithItsCaption) {
    Drawn drawn({draw("-2.5", "5", "10")});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tisk.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString caption = QStringLiteral("y = -2.5·x², x od -5 do 5, y od -10 do 10");
    ASSERT_TRUE(printPicture(printer, drawn.picture.vectors(), caption));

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
    const QRect margins = page.rect();
    EXPECT_LE(std::abs((ink.left() - margins.left()) - (margins.right() - ink.right())), 6) << "centred across";
    EXPECT_GT(ink.width(), pageSize.width() * 8 / 10) << "as large as fits";
    EXPECT_NEAR(static_cast<double>(ink.width()) / 665, static_cast<double>(ink.height() - 20) / 441, 0.05)
        << "proportions kept (the caption adds a line)";

    QProcess extract;
    extract.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {path, QStringLiteral("-")});
    ASSERT_TRUE(extract.waitForFinished(60'000));
    EXPECT_TRUE(QString::fromUtf8(extract.readAllStandardOutput()).contains(caption));
}

// A shape drawn again at the same place hides the earlier one, so overlays stay small; a
// clear of the whole surface starts the drawing again.
TEST(VectorDrawing, KeepsWhatShows) {
    Drawn once({draw("-2.5", "5", "10")});
    Drawn twice({draw("-2.5", "5", "10"), {Step::NewEntry}, draw("-2.5", "5", "10")});
    EXPECT_EQ(twice.picture.vectors().visibleShapes().size(), once.picture.vectors().visibleShapes().size());
    EXPECT_EQ(twice.picture.vectors().shapes().size(), 2 * once.picture.vectors().shapes().size());

    // The record stays small however often the same graph is drawn (each drawing of these
    // limits has over a thousand ticks).
    std::vector<Step> again(300, draw("1", "1e9", "1e9"));
    Drawn often(again);
    Drawn single({draw("1", "1e9", "1e9")});
    EXPECT_GT(single.picture.vectors().shapes().size(), 1000u);
    EXPECT_LT(often.picture.vectors().shapes().size(), 10'000u);
    EXPECT_EQ(often.picture.vectors().visibleShapes().size(), single.picture.vectors().visibleShapes().size());

    Drawn erased({draw("-2.5", "5", "10"), {Step::Erase}});
    ASSERT_EQ(erased.picture.vectors().shapes().size(), 1u);
    EXPECT_TRUE(std::holds_alternative<Fill>(erased.picture.vectors().shapes().front()));
}

}  // namespace
}  // namespace lomivka
