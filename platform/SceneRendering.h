// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scene as shapes at any size: one rendering, walked by the painter outputs (PDF, print,
// PNG at any resolution) and by the SVG writer, so each shape's geometry is worked out once.
// Units are the surface's pixels; smooth curves come from the same arithmetic as the screen's.

#include <optional>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include "engine/Colors.h"
#include "engine/Scene.h"

class QPainter;

namespace lomivka {

// Colour, or black lines told apart by their dash patterns, for black-and-white printers.
enum class Ink { Colour, BlackAndWhite };

// How the scene is drawn: its ink, and for a view from afar (a projector) pens and labels at
// least this large, in the surface's pixels. Labels larger than the screen's are set in their
// own size at their places, kept inside the picture.
struct RenderStyle {
    Ink ink = Ink::Colour;
    qreal minPenWidth = 0;
    int minLabelPixels = 0;
    // How far the curve's line may stray from y = a·x², in the surface's pixels: a fiftieth of
    // a screen pixel serves any print; a view drawn at a known size needs no finer than it shows.
    qreal curveTolerance = 0.02;
};

struct LinePen {
    Color colour;
    qreal width;
    std::vector<qreal> dashes;  // dash and gap lengths in the page's units; empty: solid
};
struct LineItem {
    QPolygonF points;  // the middle of the line
    LinePen pen;       // square ends when solid, flat ends when dashed
};
struct RectItem {
    QRectF rect;
    Color colour;
};
struct TextItem {
    QPointF origin;  // the start of the baseline
    QString text;
    int pixelSize;
    qreal widthScale;  // widened to fill the raster's cell where it stands for one
    Color colour;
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
struct Page {
    QSizeF size;       // in the surface's pixels
    qreal pixelScale;  // surface pixels per designed pixel at 96 dots per inch
    std::vector<Layer> layers;
};

// One line of the legend: what it says, after a sample of a curve's line where it names one.
struct LegendEntry {
    QString text;
    std::optional<Color> sample;
};

// The pattern a curve of this colour is drawn with in black and white, in designed pixels
// times scale; solid (empty) for the first colour of the sequence.
std::vector<qreal> dashPattern(Color pen, qreal scale);

// The picture's drawings, hidden shapes left out.
Layer sceneLayer(const Scene& scene, const RenderStyle& style);
// The picture alone, at its size.
Page pictureOnly(const Scene& scene, Ink ink);
// The picture with its legend below it.
Page pictureWithLegend(const Scene& scene, const std::vector<LegendEntry>& legend, Ink ink);

// The picture with its legend on a screen of the given size (in pixels), for a projector: as
// large as fits with its proportions, the legend beside or below it, whichever leaves the picture
// larger; pens at least 0.6 % and text at least 3 % of the screen's height.
Page projectionPage(const Scene& scene, const std::vector<LegendEntry>& legend, QSizeF screen);
inline constexpr qreal kProjectionPenShare = 0.006;
inline constexpr qreal kProjectionTextShare = 0.03;

// Paints the page in its own units from (0, 0), white first.
void paintPage(QPainter& painter, const Page& page);
// The page as an SVG document, carrying the lesson in its metadata.
QByteArray svgOf(const Page& page, const QString& title, const QString& description, const QByteArray& lesson = {});

}  // namespace lomivka
