// SPDX-License-Identifier: GPL-3.0-or-later
// Number reading against glibc, one drawing against one fill of the whole surface, and the
// vector files of a thousand drawings.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/GraphDrawing.h"
#include "engine/ReadNumber.h"
#include "MemoryPicture.h"
#include "platform/PictureExport.h"

#include <QBuffer>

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
        for (const std::string& t : shortDecimals()) benchmark::DoNotOptimize(ReadNumber(t).value);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(shortDecimals().size()));
}
BENCHMARK(BM_ReadNumber);

void BM_Strtold(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& t : shortDecimals()) benchmark::DoNotOptimize(std::strtold(t.c_str(), nullptr));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(shortDecimals().size()));
}
BENCHMARK(BM_Strtold);

void drawRepeatedly(benchmark::State& state, const EntryTexts& t) {
    MemoryPicture picture(665, 441, clBlack);
    const PlotInput in = std::get<PlotInput>(Validate(t));
    GraphCounter counter;
    for (auto _ : state) DrawGraph(in, t, picture, counter);
}

void BM_DrawDesign(benchmark::State& s) { drawRepeatedly(s, {"-2.5", "-5", "5", "-10", "10"}); }
void BM_DrawLimits1e9(benchmark::State& s) { drawRepeatedly(s, {"-2.5", "-1e9", "1e9", "-1e9", "1e9"}); }
void BM_DrawLimits9e18(benchmark::State& s) { drawRepeatedly(s, {"-1e-18", "-9e18", "9e18", "-9e18", "9e18"}); }
BENCHMARK(BM_DrawDesign);
BENCHMARK(BM_DrawLimits1e9);
BENCHMARK(BM_DrawLimits9e18);

// A thousand graphs with as many coefficients over the design limits, written as PDF and
// SVG: the time, and the file's size as a counter.
MemoryPicture& thousandDrawings() {
    static MemoryPicture picture(665, 441, clBlack);
    static const bool drawn = [] {
        GraphCounter counter;
        for (int k = 1; k <= 1000; ++k) {
            const EntryTexts t{std::to_string(k % 2 ? k / 100.0 : -k / 100.0), "-5", "5", "-10", "10"};
            DrawGraph(std::get<PlotInput>(Validate(t)), t, picture, counter);
        }
        return true;
    }();
    (void)drawn;
    return picture;
}

void BM_Pdf1000Drawings(benchmark::State& state) {
    const VectorDrawing& drawing = thousandDrawings().vectors();
    qint64 size = 0;
    for (auto _ : state) {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        writePdf(pdf, drawing, QStringLiteral("Graf"));
        size = pdf.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_Pdf1000Drawings)->Unit(benchmark::kMillisecond);

void BM_Svg1000Drawings(benchmark::State& state) {
    const VectorDrawing& drawing = thousandDrawings().vectors();
    qint64 size = 0;
    for (auto _ : state) size = svgOf(drawing, QStringLiteral("Graf")).size();
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_Svg1000Drawings)->Unit(benchmark::kMillisecond);

void BM_FillWholeSurface(benchmark::State& state) {
    MemoryPicture picture(665, 441, clBlack);
    RasterCanvas& c = picture.raster();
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
