// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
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
// Set only when the Qt SVG header is found; without it expectSvgEqualsRaster skips.
#define LOMIVKA_HAVE_SVG_RENDERER 1
#endif

namespace lomivka {
namespace {

// The run found without walking is the one the walk plots, for lines near and far.
TEST(VisibleRun, MatchesTheWalk) {
    // The fixed seed repeats the same lines on each run, so a failure can be reproduced.
    std::mt19937_64 random(20261216);
    // At the INT64_MAX scale the difference between two coordinates can itself exceed 64 bits,
    // which visibleRun has to cope with.
    const std::int64_t scales[] = {8, 700, 1'000'000'000, INT64_MAX};
    const ClipRect clips[] = {{0, 0, 664, 440}, {-1, -1, 665, 441}, {5, 5, 5, 5}};
    for (int i = 0; i < 40'000; ++i) {
        const std::int64_t scale = scales[i % 4];
        std::uniform_int_distribution<std::int64_t> coordinate(-scale, scale);
        // Every third line has its ends folded into -799 to 799, the remainder keeping its sign.
        // Few lines of the large scales would otherwise come near the clip. These are also the
        // rounds that use the first clip, the size of the whole picture.
        const auto pick = [&] { return i % 3 == 0 ? coordinate(random) % 800 : coordinate(random); };
        const std::int64_t x0 = pick(), y0 = pick(), x1 = pick(), y1 = pick();
        const bool includeEnd = i % 2 == 0;
        const ClipRect& clip = clips[i % 3];
        std::optional<PixelRun> walked;
        rasterizeLine(x0, y0, x1, y1, includeEnd, clip, [&](std::int64_t x, std::int64_t y) {
            // The first pixel plotted sets both ends of the run and later ones move only the last
            // end. If the walk plots nothing, walked stays empty, and visibleRun must then return
            // nothing too.
            if (!walked) walked = PixelRun{x, y, x, y};
            walked->lastX = x;
            walked->lastY = y;
        });
        const auto found = visibleRun(x0, y0, x1, y1, includeEnd, clip);
        const auto line = std::to_string(x0) + "," + std::to_string(y0) + " -> " + std::to_string(x1) + "," +
                          std::to_string(y1);
        // Fatal, since the comparisons below dereference both runs.
        ASSERT_EQ(found.has_value(), walked.has_value()) << line;
        if (!found) continue;
        EXPECT_EQ(found->firstX, walked->firstX) << line;
        EXPECT_EQ(found->firstY, walked->firstY) << line;
        EXPECT_EQ(found->lastX, walked->lastX) << line;
        ASSERT_EQ(found->lastY, walked->lastY) << line;
    }
}

// One action in a scripted session. The texts matter only for Draw; their default lets the other
// kinds be written as {Step::NewEntry}.
struct Step {
    enum Kind { Draw, NewEntry, Erase } kind;
    EntryTexts texts{};
};

// Limits have to be symmetric to pass validation, so only the maxima are given, without a sign:
// draw("-2.5", "5", "10") stands for x from -5 to 5 and y from -10 to 10.
Step draw(const char* a, const char* xMax, const char* yMax) {
    return {Step::Draw, {a, std::string("-") + xMax, xMax, std::string("-") + yMax, yMax}};
}

// Replays the steps in order on one picture and one counter, so each step meets the state the
// earlier ones left.
struct Drawn {
    MemoryPicture picture{665, 441, clBlack};
    GraphCounter counter;

    explicit Drawn(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            switch (step.kind) {
                case Step::Draw:
                    try {
                        // The texts must be valid: for refused ones std::get throws
                        // std::bad_variant_access, which the catch below does not take.
                        DrawGraph(std::get<PlotInput>(Validate(step.texts)), step.texts, picture, counter);
                    } catch (const FloatingPointFault&) {
                        // what was drawn stays, as on the screen
                    }
                    break;
                case Step::NewEntry: counter.advance(); break;
                case Step::Erase:
                    // The fill is larger than the 665 by 441 picture, so it covers all of it. The
                    // counter is reset as well, so the next drawing starts from the same state as
                    // the first.
                    picture.recorder().setBrushColor(clWhite);
                    picture.recorder().fillRect(0, 0, 800, 600);
                    counter.reset();
                    break;
            }
        }
    }
};

// The name becomes both the test name suffix and the file name in the proof folder, so it must be
// unique and made of characters that suit both.
struct ProofCase {
    const char* name;
    std::vector<Step> steps;
};

// Both builds take their cases from this table, so the Windows files must be written again after a
// name or its steps change. In FaultPartWay the limit 1e19 is beyond the int64 range, and the
// files must still match the raster left after the fault.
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

// The files a drawing leaves the program as, beside the raster and its text cells: what the
// proof compares, read back from a folder when the Windows build wrote them.
struct Exported {
    QImage raster;
    QByteArray svg, pdf;
    // Each crossed rectangle is also in cells; save relies on this, as it stores crossed only as a
    // flag on the cell's line.
    std::vector<QRect> cells, crossed;

    explicit Exported(const std::vector<Step>& steps) {
        Drawn drawn(steps);
        // A deep copy, because drawn and its picture are gone when the constructor ends.
        raster = drawn.picture.raster().image().copy();
        svg = svgOf(drawn.picture.vectors(), QStringLiteral("Graf"));
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        writePdf(buffer, drawn.picture.vectors(), QStringLiteral("Graf"));
        cells = textCellsOf(drawn.picture.vectors(), &crossed);
    }
    // Reads back what save wrote. A missing file gives empty bytes, which for the PNG means a null
    // raster; WindowsFiles::SetUp uses that to notice absent files.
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
            // A cell line holds x, y, width, height and the crossed flag, as in "10 20 30 12 1".
            // The empty piece after the final newline has one field and is dropped here.
            if (f.size() != 5) continue;
            const QRect cell(f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3].toInt());
            cells.push_back(cell);
            if (f[4] == "1") crossed.push_back(cell);
        }
    }
    // Must stay in step with the reading constructor in suffixes and cell format. Writing stops at
    // the first file that fails, and the result is then false.
    bool save(const QDir& folder, const QString& name) const {
        const auto write = [&](const char* suffix, const QByteArray& bytes) {
            QFile f(folder.filePath(name + QLatin1String(suffix)));
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        QByteArray png, lines;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // PNG is lossless, so the raster read back has the same pixels to compare.
        raster.save(&buffer, "PNG");
        for (const QRect& c : cells)
            lines += QStringLiteral("%1 %2 %3 %4 %5\n").arg(c.x()).arg(c.y()).arg(c.width()).arg(c.height())
                         .arg(std::find(crossed.begin(), crossed.end(), c) != crossed.end() ? 1 : 0).toUtf8();
        return write(".png", png) && write(".svg", svg) && write(".pdf", pdf) && write(".cells", lines);
    }
};

[[maybe_unused]] void expectPdfEqualsRaster(const Exported& e) {  // not where poppler cannot run
    QString error;
    // The page is rendered at the raster's size so that the two images line up pixel for pixel.
    const QImage page = renderedPdf(e.pdf, e.raster.size(), &error);
    ASSERT_FALSE(page.isNull()) << error.toStdString();
    // compareInk answers with a text, and an empty one is a match; anything else shows up in the
    // failure message.
    EXPECT_EQ(compareInk(e.raster, page, Rendering::Crisp, e.cells, e.crossed), "");
}

[[maybe_unused]] void expectSvgEqualsRaster(const Exported& e) {
#ifdef LOMIVKA_HAVE_SVG_RENDERER
    QSvgRenderer renderer(e.svg);
    ASSERT_TRUE(renderer.isValid());
    QImage image(e.raster.size(), QImage::Format_RGB32);
    // A new QImage has undefined contents, and the renderer paints only what the SVG holds, so the
    // background must be filled first.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), e.raster.size()));
    // Painting has to be finished before the image is read.
    painter.end();
    EXPECT_EQ(compareInk(e.raster, image, Rendering::Antialiased, e.cells, e.crossed), "");
#else
    (void)e;
    GTEST_SKIP() << "no SVG renderer in this build";
#endif
}

// The folder the Windows build's tests leave their files in, for the Linux build's to prove.
std::optional<QDir> proofFolder() {
    const QString path = qEnvironmentVariable("LOMIVKA_PROOF_DIR");
    // An unset variable and an empty one count alike as no folder.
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
    // A skip or a fatal failure here keeps the test body from running, so the bodies can
    // dereference written without a check.
    void SetUp() override {
        const auto folder = proofFolder();
        if (!folder) GTEST_SKIP() << "LOMIVKA_PROOF_DIR is not set";
        written.emplace(*folder, QString::fromLatin1(GetParam().name));
        ASSERT_FALSE(written->raster.isNull()) << "no files for " << GetParam().name;
    }
    // Optional because Exported has no default constructor and the folder is known only in SetUp.
    std::optional<Exported> written;
};
TEST_P(WindowsFiles, PdfEqualsRaster) { expectPdfEqualsRaster(*written); }
TEST_P(WindowsFiles, SvgEqualsRaster) { expectSvgEqualsRaster(*written); }
INSTANTIATE_TEST_SUITE_P(Drawings, WindowsFiles, testing::ValuesIn(kProofCases), caseName);
#endif

INSTANTIATE_TEST_SUITE_P(Drawings, VectorEqualsRaster, testing::ValuesIn(kProofCases), caseName);

#ifndef Q_OS_WIN  // poppler reads the PDFs; the Windows build's PDF comes from the same code
// The labels stay text: found in the SVG as text elements and in the PDF's text.
TEST(VectorDrawing, LabelsAreText) {
    Drawn drawn({draw("-2.5", "5", "10")});
    // The title carries angle brackets and letters outside ASCII so that the desc check below
    // covers escaping and encoding.
    const QByteArray svg = svgOf(drawn.picture.vectors(), QStringLiteral("y = -2.5·x² <černá>"));
    // Each pattern starts at the closing bracket of the tag, so ">5</text>" cannot be satisfied by
    // the label -5.
    for (const char* label : {">-5</text>", ">5</text>", ">-10</text>", ">10</text>", ">x</text>", ">y</text>"})
        EXPECT_TRUE(svg.contains(label)) << label;
    EXPECT_TRUE(svg.contains("<desc>y = -2.5·x² &lt;černá&gt;</desc>"));
    EXPECT_TRUE(svg.contains("stroke-width=\"3\"")) << "the curve's pen";

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("p.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    writePdf(file, drawn.picture.vectors(), QString());
    // Closing flushes the file, which pdfText then opens by its name.
    file.close();
    // The glyphs come out spaced apart; in order they spell the labels.
    QString error;
    QString text = pdfText(file.fileName(), true, &error);
    ASSERT_FALSE(text.isEmpty()) << error.toStdString();
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    // The labels run together in drawing order: -5, 5, -10, 10, 0, x, y.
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
    // Starts as a null rectangle, which a union ignores, and grows to the bounding box of all
    // pixels darker than mid grey, caption included.
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    // Compares the left margin with the right one. Ink from 30 to 564 on a page 595 wide leaves 30
    // on both sides; up to 6 pixels of difference pass.
    EXPECT_LE(std::abs((ink.left() - page.rect().left()) - (page.rect().right() - ink.right())), 6) << "centred across";
    EXPECT_GT(ink.width(), pageSize.width() * 8 / 10) << "as large as fits";
    // About 20 pixels of the ink height are taken off for the caption. If the ink is 535 wide, the
    // scale is about 0.80, so the picture should be near 355 high and the ink near 375.
    EXPECT_NEAR(static_cast<double>(ink.width()) / 665, static_cast<double>(ink.height() - 20) / 441, 0.05)
        << "proportions kept (the caption adds a line)";

    EXPECT_TRUE(pdfText(path, false, &error).contains(caption)) << error.toStdString();
}
#endif

// A shape drawn again at the same place hides the earlier one, so overlays stay small; a
// clear of the whole surface starts the drawing again.
TEST(VectorDrawing, KeepsWhatShows) {
    Drawn once({draw("-2.5", "5", "10")});
    Drawn twice({draw("-2.5", "5", "10"), {Step::NewEntry}, draw("-2.5", "5", "10")});
    // Only the second drawing's shapes still show, while the record below keeps both sets: two
    // drawings are too few for hidden shapes to be dropped.
    EXPECT_EQ(twice.picture.vectors().visibleShapes().size(), once.picture.vectors().visibleShapes().size());
    EXPECT_EQ(twice.picture.vectors().shapes().size(), 2 * once.picture.vectors().shapes().size());

    // The record stays small however often the same graph is drawn (each drawing of these
    // limits has over a thousand ticks).
    std::vector<Step> again(300, draw("1", "1e9", "1e9"));
    Drawn often(again);
    Drawn single({draw("1", "1e9", "1e9")});
    EXPECT_GT(single.picture.vectors().shapes().size(), 1000u);
    // 300 drawings of over 1000 shapes each would make more than 300,000 entries, so staying under
    // 10,000 proves that hidden shapes are discarded along the way. The visible count must not
    // suffer from it.
    EXPECT_LT(often.picture.vectors().shapes().size(), 10'000u);
    EXPECT_EQ(often.picture.vectors().visibleShapes().size(), single.picture.vectors().visibleShapes().size());

    Drawn erased({draw("-2.5", "5", "10"), {Step::Erase}});
    // The erasing fill replaces everything before it and is itself the one shape left. Fatal,
    // because front() needs a shape to be there.
    ASSERT_EQ(erased.picture.vectors().shapes().size(), 1u);
    EXPECT_TRUE(std::holds_alternative<Fill>(erased.picture.vectors().shapes().front()));
}

}  // namespace
}  // namespace lomivka
