// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program says through a screen reader, written for the speech layer that stands
// between it and the synthesiser: decimals in the Czech spoken form ("minus 0 celá 5"), which
// reach the synthesiser whole where "0,5" would be split into "0" and "5"; no colon, semicolon
// or bracket, which the speech layer reads out as words; numbers rounded to four significant
// digits, all a listener can take in. Saved and printed texts keep their symbols (PageTexts.h).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CurveShape.h"
#include "engine/CurveTrace.h"
#include "engine/Scene.h"

namespace lomivka::words {

// "0", "minus 4 celá 47", "1 krát 10 na minus 6"; infinity as "nekonečno".
std::string spokenNumber(long double value);
// A number as typed in a field, for hearing it with its decimal point: what it reads as; empty
// when the text is not a number or has no decimal point or exponent to lose.
std::string spokenFieldValue(std::string_view typed);

// The curve named by its coefficient: "a = minus 0 celá 5".
std::string spokenCurveName(const SceneDrawing& drawing);
// The whole picture, every curve and the limits, opening with one sentence that compares the
// curves when there are several: Shrnutí, and the picture's description while not explored.
std::string spokenDescription(const Scene& scene);
// "nejstrmější je a = 3, nejplošší a = 0 celá 2, 2 grafy otevřené dolů"; empty for one curve.
std::string curveComparison(const Scene& scene);
// Said after Kreslení: the last drawing with its colour and shape, or how far a fault let it get.
std::string drawnAnnouncement(const Scene& scene);

// Procházet graf. The start names the explored curve, and the keys when withKeys.
std::string traceStart(const SceneDrawing& drawing, bool withKeys);
// A point of the explored curve: "x = 1, y = minus 0 celá 5, a = minus 0 celá 5", with
// "konec grafu" at either limit of the x range.
std::string tracePoint(const TracePoint& point, const SceneDrawing& drawing, bool atEnd);
// After Page Up or Page Down: the new curve with its shape, then the point on it.
std::string traceOtherCurve(const TracePoint& point, const SceneDrawing& drawing, bool atEnd);
// A cell of the table of values as a screen reader says it, naming its row and column:
// "x = minus 4, y = 48, mimo obrázek, a = 3".
std::string spokenTableCell(const PlotInput& curve, long double x);
// The table's headers as a screen reader says them: "y pro a = minus 0 celá 5", "x = minus 4".
std::string spokenTableColumn(const PlotInput& curve);
std::string spokenTableRow(long double x);
// T while exploring: the explored curve's column of the table of values.
std::string spokenColumn(const SceneDrawing& drawing, const std::vector<long double>& xs);
// a turned by keys in its field, said as it changes: "a rovná se 1 celá 1, otevřená nahoru,
// strmější než y rovná se x na druhou"; nothing when the text is not a number.
std::optional<std::string> turnedCoefficient(std::string_view typed);
inline constexpr char kTraceKeys[] = "Šipky procházejí, H přehraje, Escape končí.";
inline constexpr char kNothingDrawn[] = "Zatím není nakreslen žádný graf";

}  // namespace lomivka::words
