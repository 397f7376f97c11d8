// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpokenTexts.h"

#include <algorithm>
#include <cmath>

#include "PageTexts.h"
#include "Pieces.h"
#include "engine/ReadNumber.h"
#include "engine/ValueTable.h"

namespace lomivka::words {

namespace {

// How many drawings are described one by one; the rest are counted.
constexpr std::size_t kDescribedDrawings = 10;

std::string spokenEquation(long double a) { return "y rovná se " + spokenNumber(a) + " krát x na druhou"; }

// Both ranges are joined by commas, since the speech layer would read a colon or semicolon out.
// The result has no full stop, so callers can set it mid-sentence or close it themselves.
std::string spokenLimits(const PlotInput& in) {
    return "x od " + spokenNumber(in.xMin.value()) + " do " + spokenNumber(in.xMax.value()) + ", y od " +
           spokenNumber(in.yMin.value()) + " do " + spokenNumber(in.yMax.value());
}

std::string spokenShape(const SceneDrawing& d, bool exit) { return shapeSentence(d, kSpokenVoice, exit); }

// "1 graf otevřený dolů", "3 grafy otevřené dolů", "5 grafů otevřených dolů".
std::string openingDown(std::size_t n, std::size_t of) {
    // The two uniform cases come first, so the counted form below is only reached when some
    // curves, but not all of them, open down.
    if (n == 0) return "všechny otevřené nahoru";
    if (n == of) return "všechny otevřené dolů";
    return std::to_string(n) + ' ' + std::string(formFor(n, {"graf otevřený", "grafy otevřené", "grafů otevřených"})) + " dolů";
}

// "x = 1, y = 2", then whether it is the vertex and where the value lies.
std::string spokenPoint(long double x, const std::optional<long double>& y, bool inside, bool vertex = false) {
    // A y without a value is said as out of the range of numbers. That is separate from lying
    // outside the picture, so a point can carry both remarks.
    std::string text = "x = " + spokenNumber(x) + ", y = " + (y ? spokenNumber(*y) : "mimo rozsah čísel");
    if (vertex) text += ", vrchol";
    if (!inside) text += ", mimo obrázek";
    return text;
}

// Every curve is y = a·x², so its vertex is the point where x is exactly 0.
std::string point(const TracePoint& p) { return spokenPoint(p.x, p.y, p.inside, p.x == 0); }

// The curve named with its colour and shape: how exploring one starts.
std::string namedCurve(const SceneDrawing& d) {
    // The place where the curve leaves the picture is left out here. The text ends with its own
    // full stop, so callers add the next sentence after a space.
    return spokenCurveName(d) + ", " + colourName(d.pen) + ", " + spokenShape(d, false) + '.';
}

}  // namespace

// Handles the sign itself and passes only the size on, as a base-ten logarithm. For -0.5 the size
// reads "0 celá 5" and the result is "minus 0 celá 5".
std::string spokenNumber(long double value) {
    // Must come first: NaN compares false with everything, and its logarithm would end up spoken
    // as "nekonečno".
    if (std::isnan(value)) return "mimo rozsah čísel";
    // Negative zero is caught here too, and log10 is never asked for zero.
    if (value == 0) return "0";
    const std::string size = kSpokenVoice.magnitude({std::log10(std::fabs(value))});
    return value < 0 ? "minus " + size : size;
}

std::string spokenFieldValue(std::string_view typed) {
    // Whole numbers reach the synthesiser whole; only a decimal point or an exponent is split.
    if (typed.find_first_of(".eE") == std::string_view::npos) return {};
    try {
        const ReadResult read = readNumber(typed);
        // A nonzero error position means the text did not read as a number, and the empty result
        // leaves nothing special to say.
        return read.errorPosition == 0 ? spokenNumber(read.value.value()) : std::string();
    } catch (const FloatingPointFault&) {
        // The fault ends here as words, so the caller needs no handler for a number out of range.
        return "číslo mimo rozsah";
    }
}

std::string spokenCurveName(const SceneDrawing& d) { return "a = " + spokenNumber(d.input.a.value()); }

std::string curveComparison(const Scene& scene) {
    const std::vector<const SceneDrawing*> drawings = scene.drawings();
    if (drawings.size() < 2) return {};
    // Steepness ignores the sign, so 2 and -2 count as equally steep.
    const auto steepness = [](const SceneDrawing* d) { return std::fabs(d->input.a.value()); };
    // On ties minmax_element gives the first of the smallest and the last of the largest: with a =
    // 2, -2 and 0.5, the steepest named is -2.
    const auto [flattest, steepest] = std::minmax_element(
        drawings.begin(), drawings.end(), [&](const auto* l, const auto* r) { return steepness(l) < steepness(r); });
    const auto down = static_cast<std::size_t>(
        std::count_if(drawings.begin(), drawings.end(), [](const auto* d) { return d->input.a.value() < 0; }));
    const std::string steep = steepness(*flattest) == steepness(*steepest)
                                  ? "všechny jsou stejně strmé"
                                  : "nejstrmější je " + spokenCurveName(**steepest) + ", nejplošší " + spokenCurveName(**flattest);
    return steep + ", " + openingDown(down, drawings.size());
}

std::string spokenDescription(const Scene& scene) {
    const std::vector<const SceneDrawing*> drawings = scene.drawings();
    if (drawings.empty()) return {};
    const bool shared = scene.sameLimits();
    std::vector<std::string> sentences;
    // The count and the comparison cover every drawing, including those past the ones described
    // singly.
    if (drawings.size() > 1) sentences.push_back(graphCount(drawings.size()) + ", " + curveComparison(scene));
    for (std::size_t i = 0; i < drawings.size() && i < kDescribedDrawings; ++i) {
        const SceneDrawing& d = *drawings[i];
        std::string text = "Graf " + std::to_string(i + 1) + ", " + spokenEquation(d.input.a.value()) + ", " +
                           colourName(d.pen) + ", " + spokenShape(d, true);
        if (!shared) text += ", " + spokenLimits(d.input);
        sentences.push_back(std::move(text));
    }
    // With 12 drawings this says "A další 2 grafy". The phrase starts with an ASCII "a", which is
    // what capitalised can raise.
    if (drawings.size() > kDescribedDrawings) sentences.push_back(capitalised(furtherGraphs(drawings.size() - kDescribedDrawings)));
    // With shared limits any drawing's would do, so the first one's are said.
    if (shared) sentences.push_back("Meze " + spokenLimits(drawings.front()->input));
    sentences.emplace_back(drawings.size() == 1 ? "Vrchol v počátku" : "Vrcholy v počátku");
    return joined(sentences, ". ") + '.';
}

// The last drawing's number equals the count of drawings. When it is unfinished, the shape words
// at the end also tell whether the curve is missing or was cut short.
std::string drawnAnnouncement(const Scene& scene) {
    const std::vector<const SceneDrawing*> drawings = scene.drawings();
    if (drawings.empty()) return {};
    const SceneDrawing& last = *drawings.back();
    const bool done = last.progress.step == DrawingStep::Done;
    return std::string(done ? "Nakreslen" : "Nedokreslen") + " graf " + std::to_string(drawings.size()) + ", " +
           spokenEquation(last.input.a.value()) + ", " + colourName(last.pen) + ", " + spokenShape(last, true);
}

std::string traceStart(const SceneDrawing& d, bool withKeys) {
    std::string text = namedCurve(d);
    if (withKeys) text += std::string(" ") + kTraceKeys;
    return text;
}

std::string tracePoint(const TracePoint& p, const SceneDrawing& d, bool atEnd) {
    std::string text = point(p) + ", " + spokenCurveName(d);
    if (atEnd) text += ", konec grafu";
    return text;
}

std::string traceOtherCurve(const TracePoint& p, const SceneDrawing& d, bool atEnd) {
    std::string text = namedCurve(d) + ' ' + point(p);
    if (atEnd) text += ", konec grafu";
    return text;
}

std::string spokenTableCell(const PlotInput& curve, long double x) {
    const TableValue v = tableValue(curve, x);
    // The vertex flag stays at its default, so a cell at x = 0 is not called the vertex as it is
    // while tracing.
    return spokenPoint(x, v.y, v.inside) + ", a = " + spokenNumber(curve.a.value());
}

std::string spokenTableColumn(const PlotInput& curve) { return valuesTableColumn(spokenNumber(curve.a.value())); }

std::string spokenTableRow(long double x) { return valuesTableRow(spokenNumber(x)); }

std::string spokenColumn(const SceneDrawing& d, const std::vector<long double>& xs) {
    // The heading is the first item of the joined list, so with no x values it still stands as a
    // complete sentence.
    std::vector<std::string> values{"Tabulka hodnot pro " + spokenCurveName(d)};
    for (const long double x : xs) {
        const TableValue v = tableValue(d.input, x);
        values.push_back(spokenPoint(x, v.y, v.inside));
    }
    return joined(values, ". ") + '.';
}

std::optional<std::string> turnedCoefficient(std::string_view typed) {
    const std::optional<long double> read = readValue(typed);
    if (!read) return std::nullopt;
    const long double a = *read;
    std::string said = "a rovná se " + spokenNumber(a);
    // Zero gives no parabola, and an infinite or NaN coefficient has no shape to describe, so only
    // the value is said.
    if (a == 0 || !std::isfinite(a)) return said;
    const long double size = std::fabs(a);
    // Only exactly 1 or -1 is as steep as the unit parabola: 1.1 is steeper, and -0.5 is flatter
    // and opens down.
    const Steepness steepness = size < 1 ? Steepness::Flatter : size > 1 ? Steepness::Steeper : Steepness::AsSteep;
    return said + ", " + std::string(openingWords(a > 0 ? Opening::Up : Opening::Down)) + ", " +
           steepnessWords(steepness, kSpokenVoice);
}

}  // namespace lomivka::words
