// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpokenTexts.h"

namespace lomivka::texts {

namespace {
// fromStdString reads the bytes as UTF-8, so whatever words composes must be UTF-8 for Czech
// letters to come through.
QString q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

QString spokenNumber(long double value) { return q(words::spokenNumber(value)); }
// The typed text goes over as UTF-8 just as it stands, neither trimmed nor checked here, so words
// meets empty and unfinished entries too.
QString spokenFieldValue(const QString& typed) { return q(words::spokenFieldValue(typed.toStdString())); }
QString spokenCurveName(const SceneDrawing& d) { return q(words::spokenCurveName(d)); }
QString spokenDescription(const Scene& scene) { return q(words::spokenDescription(scene)); }
QString curveComparison(const Scene& scene) { return q(words::curveComparison(scene)); }
QString drawnAnnouncement(const Scene& scene) { return q(words::drawnAnnouncement(scene)); }
QString traceStart(const SceneDrawing& d, bool withKeys) { return q(words::traceStart(d, withKeys)); }
QString tracePoint(const TracePoint& p, const SceneDrawing& d, bool atEnd) { return q(words::tracePoint(p, d, atEnd)); }
QString traceOtherCurve(const TracePoint& p, const SceneDrawing& d, bool atEnd) { return q(words::traceOtherCurve(p, d, atEnd)); }
QString spokenTableCell(const PlotInput& curve, long double x) { return q(words::spokenTableCell(curve, x)); }
QString spokenTableColumn(const PlotInput& curve) { return q(words::spokenTableColumn(curve)); }
QString spokenTableRow(long double x) { return q(words::spokenTableRow(x)); }
QString spokenColumn(const SceneDrawing& d, const std::vector<long double>& xs) { return q(words::spokenColumn(d, xs)); }

// Keeps no text apart from an empty text: a caller must test the result before speaking it.
std::optional<QString> turnedCoefficient(const std::string& typed) {
    const std::optional<std::string> said = words::turnedCoefficient(typed);
    // The conditional needs both arms to share a type: std::optional(q(...)) deduces
    // optional<QString>, to which nullopt converts.
    return said ? std::optional(q(*said)) : std::nullopt;
}

}  // namespace lomivka::texts
