// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the picture and its legend stand: alone, the legend below the picture for a page, or
// both fitted to a projector's screen.

#include <optional>
#include <vector>

#include <QSizeF>
#include <QString>

#include "DisplayList.h"
#include "LineLooks.h"
#include "engine/Scene.h"

namespace lomivka {

// One line of the legend: what it says, after a sample of a curve's line where it names one.
struct LegendEntry {
    QString text;
    std::optional<LineLook> sample;
    // What it says where room is short (a legend beside or below a projected picture): just
    // the value for an entry of a curve, the equation with the limits for the line of limits.
    QString brief = {};
};

// The picture alone, at its size.
Figure pictureOnly(const Scene& scene, Ink ink);
// The picture with its legend below it.
Figure pictureWithLegend(const Scene& scene, const std::vector<LegendEntry>& legend, Ink ink);

// The picture with its legend on a screen of the given size (in pixels), for a projector: as
// large as fits with its proportions, the legend beside it (in at most a third of the width) or
// below it in columns, whichever leaves the picture larger; pens at least 0.6 % and digits at
// least 3 % of the screen's height.
Figure projectionFigure(const Scene& scene, const std::vector<LegendEntry>& legend, QSizeF screen);
inline constexpr qreal kProjectionPenShare = 0.006;
inline constexpr qreal kProjectionTextShare = 0.03;

}  // namespace lomivka
