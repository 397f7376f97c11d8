// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program says through a screen reader, as Qt's strings: each is composed in
// words/SpokenTexts.h (what the comments there say of it holds here); these only hand it over.

#include <optional>
#include <string>

#include <QString>

#include "engine/CurveShape.h"
#include "engine/CurveTrace.h"
#include "engine/Scene.h"
#include "words/SpokenTexts.h"

namespace lomivka::texts {

using words::kTraceKeys;
using words::kNothingDrawn;

QString spokenNumber(long double value);
QString spokenFieldValue(const QString& typed);
QString spokenCurveName(const SceneDrawing& drawing);
QString spokenDescription(const Scene& scene);
QString curveComparison(const Scene& scene);
QString drawnAnnouncement(const Scene& scene);
QString traceStart(const SceneDrawing& drawing, bool withKeys);
QString tracePoint(const TracePoint& point, const SceneDrawing& drawing, bool atEnd);
QString traceOtherCurve(const TracePoint& point, const SceneDrawing& drawing, bool atEnd);
QString spokenTableCell(const PlotInput& curve, long double x);
QString spokenTableColumn(const PlotInput& curve);
QString spokenTableRow(long double x);
QString spokenColumn(const SceneDrawing& drawing, const std::vector<long double>& xs);
std::optional<QString> turnedCoefficient(const std::string& typed);

}  // namespace lomivka::texts
