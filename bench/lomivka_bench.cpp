// SPDX-License-Identifier: GPL-3.0-or-later
// Number reading against glibc, one drawing against one fill of the whole surface, and the
// vector files of a thousand drawings.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/CurveSound.h"
#include "engine/GraphDrawing.h"
#include "engine/ReadNumber.h"
#include "SurfaceDrawing.h"
#include "outputs/rendering/FigurePainter.h"
#include "outputs/formats/PictureExport.h"
#include "outputs/formats/SvgWriter.h"

#include <QBuffer>
#include <QPainter>

namespace lomivka {
namespace {

// Short decimals of up to 19 significant digits and scales within +-27.
const std::vector<std::string>& shortDecimals() {
    static const std::vector<std::string> texts = [] {
        std::mt19937_64 random(7);
        const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        std::vector<std::string> out;
        for (int n = 0; n < 4096; ++n) {
            std::string digits;
            for (int i = pick(1, 19); i > 0; --i) digits += static_cast<char>('0' + pick(0, 9));
            const auto point = static_cast<std::size_t>(pick(0, static_cast<int>(digits.size())));
            std::string text = (pick(0, 1) ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
            if (pick(0, 1)) text += "e" + std::to_string(pick(-8, 8));
            out.push_back(text);
        }
        return out;
    }();
    return texts;
}

void BM_ReadNumber(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& t : shortDecimals()) benchmark::DoNotOptimize(readNumber(t).value);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(shortDecimals().size()));
}
BENCHMARK(BM_ReadNumber);

void BM_Strtold(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& t : shortDecimals()) benchmark::DoNotOptimize(std::strtold(t.c_str(), nullptr));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(shortDecimals().size()));
}
BENCHMARK(BM_Strtold);

// Drawing as the picture does: on the raster, kept in the scene.
void drawRepeatedly(benchmark::State& state, const EntryTexts& t) {
    OffscreenPicture picture(QSize(665, 441), clBlack, 1.0);
    const PlotInput in = std::get<PlotInput>(validate(t));
    for (auto _ : state) picture.session().draw(in, t);
}

void BM_DrawDesign(benchmark::State& s) { drawRepeatedly(s, {"-2.5", "-5", "5", "-10", "10"}); }
void BM_DrawLimits1e9(benchmark::State& s) { drawRepeatedly(s, {"-2.5", "-1e9", "1e9", "-1e9", "1e9"}); }
void BM_DrawLimits9e18(benchmark::State& s) { drawRepeatedly(s, {"-1e-18", "-9e18", "9e18", "-9e18", "9e18"}); }
BENCHMARK(BM_DrawDesign);
BENCHMARK(BM_DrawLimits1e9);
BENCHMARK(BM_DrawLimits9e18);

// The curve's sound is made on the window's thread when H is pressed: it must take a few
// milliseconds, not a noticeable pause. Argument: the seconds of sound (H, Shift+H).
void BM_CurveSound(benchmark::State& state) {
    const lomivka::CurveSoundRequest request{{-2.5L, -5, 5, -10, 10}, 664, 664, static_cast<double>(state.range(0))};
    for (auto _ : state) benchmark::DoNotOptimize(lomivka::curveSound(request));
}
BENCHMARK(BM_CurveSound)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond);

// Graphs with as many coefficients over the design limits, a = ±k/100.
std::unique_ptr<OffscreenPicture> overlaid(int count) {
    auto surface = std::make_unique<OffscreenPicture>(QSize(665, 441), clBlack, 1.0);
    for (int k = 1; k <= count; ++k) {
        const EntryTexts t{std::to_string(k % 2 ? k / 100.0 : -k / 100.0), "-5", "5", "-10", "10"};
        surface->draw(t);
    }
    return surface;
}

const OffscreenPicture& thousandDrawings() {
    static const std::unique_ptr<OffscreenPicture> surface = overlaid(1000);
    return *surface;
}

// A legend as the windows make it: fifty entries with their lines' samples, and one line for
// the rest.
std::vector<LegendEntry> legendOf(const Scene& scene) {
    const std::vector<LineLook> looks = drawingLooks(scene, Ink::Colour);
    std::vector<LegendEntry> legend;
    QStringList rest;
    for (const SceneItem& item : scene.items())
        if (const auto* d = std::get_if<SceneDrawing>(&item)) {
            const QString a = QString::fromStdString(d->texts.a);
            if (legend.size() < 50)
                legend.push_back({QStringLiteral("y = %1·x²").arg(a), looks.at(legend.size())});
            else
                rest << a;
        }
    if (!rest.isEmpty()) legend.push_back({QStringLiteral("y = a·x² pro a = ") + rest.join(QStringLiteral(", ")), std::nullopt});
    return legend;
}

// A thousand graphs written as PDF and SVG, with their legend: the time, and the file's size as
// a counter.
void BM_Pdf1000Drawings(benchmark::State& state) {
    const Scene& scene = thousandDrawings().scene();
    qint64 size = 0;
    for (auto _ : state) {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        if (!writePdf(pdf, pictureWithLegend(scene, legendOf(scene), Ink::Colour), {})) state.SkipWithError("no PDF made");
        size = pdf.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_Pdf1000Drawings)->Unit(benchmark::kMillisecond);

void BM_Svg1000Drawings(benchmark::State& state) {
    const Scene& scene = thousandDrawings().scene();
    qint64 size = 0;
    for (auto _ : state) size = svgOf(pictureWithLegend(scene, legendOf(scene), Ink::Colour), {}, {}).size();
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_Svg1000Drawings)->Unit(benchmark::kMillisecond);

// Ten graphs as the PNG for print: rendered at 300 dots per inch and encoded.
void BM_PrintPng10Drawings(benchmark::State& state) {
    const std::unique_ptr<OffscreenPicture> surface = overlaid(10);
    qint64 size = 0;
    for (auto _ : state) {
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        figureImage(pictureWithLegend(surface->scene(), legendOf(surface->scene()), Ink::Colour), kPrintDotsPerInch)
            .save(&png, "PNG");
        size = png.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_PrintPng10Drawings)->Unit(benchmark::kMillisecond);

// The projector's view on a 4K screen with a hundred drawings: composing its page, and drawing
// it whole, as a repaint does.
void BM_ProjectionPage4K100Drawings(benchmark::State& state) {
    const std::unique_ptr<OffscreenPicture> surface = overlaid(100);
    for (auto _ : state)
        benchmark::DoNotOptimize(projectionFigure(surface->scene(), legendOf(surface->scene()), QSizeF(3840, 2160)));
}
BENCHMARK(BM_ProjectionPage4K100Drawings)->Unit(benchmark::kMillisecond);

// As the view draws it (crisp, Args 0, 0); the same with no shapes (0, 1: the white alone) and
// antialiased (1, 0), for comparison.
void BM_ProjectionRedraw4K100Drawings(benchmark::State& state) {
    const std::unique_ptr<OffscreenPicture> surface = overlaid(100);
    Figure page = projectionFigure(surface->scene(), legendOf(surface->scene()), QSizeF(3840, 2160));
    if (state.range(1)) page.layers.clear();
    QImage screen(3840, 2160, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&screen);
        painter.setRenderHint(QPainter::Antialiasing, state.range(0) != 0);
        paintFigure(painter, page);
    }
}
BENCHMARK(BM_ProjectionRedraw4K100Drawings)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Unit(benchmark::kMillisecond);

void BM_FillWholeSurface(benchmark::State& state) {
    RasterCanvas c(665, 441, clBlack);
    for (auto _ : state) {
        c.fillRect(0, 0, 665, 441);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillWholeSurface);

}  // namespace
}  // namespace lomivka

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // glyphs need the font database
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
