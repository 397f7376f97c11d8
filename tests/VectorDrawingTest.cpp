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
#include "MemoryPicture.h"
#include "engine/GraphDrawing.h"
#include "platform/LineRaster.h"
#include "platform/PictureExport.h"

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

    // The text cells that show, and those a later stroke or text crosses.
    std::vector<QRect> textCells(std::vector<QRect>* crossed) {
        const VectorDrawing& v = picture.vectors();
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

QImage renderedPdf(const QByteArray& pdf, QSize size, QString* error) {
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

TEST_P(VectorEqualsRaster, AsPdf) {
    Drawn drawn(GetParam().steps);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    writePdf(pdf, drawn.picture.vectors(), QStringLiteral("Graf"));
    QString error;
    const QImage page = renderedPdf(pdf.data(), QSize(665, 441), &error);
    ASSERT_FALSE(page.isNull()) << error.toStdString();
    std::vector<QRect> crossed;
    const std::vector<QRect> cells = drawn.textCells(&crossed);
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
    const std::vector<QRect> cells = drawn.textCells(&crossed);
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

// A shape drawn again at the same place hides the earlier one, so overlays stay small; a
// clear of the whole surface starts the drawing again.
TEST(VectorDrawing, KeepsWhatShows) {
    Drawn once({draw("-2.5", "5", "10")});
    Drawn twice({draw("-2.5", "5", "10"), {Step::NewEntry}, draw("-2.5", "5", "10")});
    EXPECT_EQ(twice.picture.vectors().visibleShapes().size(), once.picture.vectors().visibleShapes().size());
    EXPECT_EQ(twice.picture.vectors().shapes().size(), 2 * once.picture.vectors().shapes().size());

    Drawn erased({draw("-2.5", "5", "10"), {Step::Erase}});
    ASSERT_EQ(erased.picture.vectors().shapes().size(), 1u);
    EXPECT_TRUE(std::holds_alternative<Fill>(erased.picture.vectors().shapes().front()));
}

}  // namespace
}  // namespace lomivka
