// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A figure as shapes at any size: what the scene, the legend and the projector's layout are made
// of, walked by the painter outputs (PDF, print, PNG at any resolution) and by the SVG writer, so
// that each shape's geometry is worked out once. Units are the surface's pixels.

#include <variant>
#include <vector>

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "engine/Colours.h"
#include "engine/Ink.h"

namespace lomivka {

struct LinePen {
    Colour colour;
    qreal width;
    std::vector<qreal> dashes;  // dash and gap lengths in the page's units; empty: solid
};
struct LineItem {
    QPolygonF points;  // the middle of the line
    LinePen pen;       // square ends when solid, flat ends when dashed
};
struct RectItem {
    QRectF rect;
    Colour colour;
};
struct TextItem {
    QPointF origin;  // the start of the baseline
    QString text;
    int pixelSize;
    qreal widthScale;  // widened to fill the raster's cell where it stands for one
    Colour colour;
};
using DisplayItem = std::variant<LineItem, RectItem, TextItem>;

// Shapes placed together at an origin and scale, clipped to their rectangle (in their own
// units, when it is not empty).
struct Layer {
    QPointF origin;
    QRectF clip;
    std::vector<DisplayItem> items;
    qreal scale = 1.0;
};
struct Figure {
    QSizeF size;       // in the surface's pixels
    qreal pixelScale;  // surface pixels per designed pixel at 96 dots per inch
    std::vector<Layer> layers;
};

}  // namespace lomivka
