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
    // Labels over the drawings in their white cells, so that no curve crosses them: for a view
    // from afar, where a label must be read whole.
    bool labelsOnTop = false;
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

// A line's dash pattern, told by its parts so that its name can be said: solid, dotted, dashes
// of a length with dots between them, or long and short dashes in turn; sparse ones have wider
// gaps.
struct LinePattern {
    enum class Kind { Solid, Dotted, Dashed, LongAndShort };
    Kind kind = Kind::Solid;
    int dash = 0;   // a dash's length in designed pixels (Dashed)
    int dots = 0;   // dots after each dash (Dashed)
    bool sparse = false;
    std::vector<qreal> lengths;  // dash and gap lengths in designed pixels; empty: solid
};
// Every pattern a page tells lines apart by, each different from the others: first those of
// the colours of the sequence, by their place in it (black solid), then more.
const std::vector<LinePattern>& linePatterns();

// How a drawing's line looks on a page: its colour and its pattern (an index of linePatterns()).
struct LineLook {
    Color colour;
    std::size_t pattern = 0;
    friend bool operator==(const LineLook&, const LineLook&) = default;
};
// Every drawing's look in the order drawn. In colour a drawing whose colour an earlier one has
// is dashed (a pattern for each round of the colours); in black and white each colour has its
// pattern and every later round a pattern of its own, as long as there are patterns. The same
// curve drawn again in its colour is the same line and keeps its look. Colours are the
// readable ones.
std::vector<LineLook> drawingLooks(const Scene& scene, Ink ink);

// The colour as a page shows it: a colour of too little contrast against white paper (under
// 3:1) darkened in its own hue until it has that much.
Color readableOnWhite(Color colour);
inline constexpr double kLeastContrastOnWhite = 3.0;
// The contrast of a colour against white, as the WCAG defines it (1 to 21).
double contrastOnWhite(Color colour);

// One line of the legend: what it says, after a sample of a curve's line where it names one.
struct LegendEntry {
    QString text;
    std::optional<LineLook> sample;
    // What it says where room is short (a legend beside or below a projected picture): just
    // the value for an entry of a curve, the equation with the limits for the line of limits.
    QString brief = {};
};

// The pattern a curve of this colour is drawn with in black and white, in designed pixels
// times scale; solid (empty) for the first colour of the sequence.
std::vector<qreal> dashPattern(Color pen, qreal scale);
// A pattern's lengths in designed pixels times scale.
std::vector<qreal> dashPattern(std::size_t pattern, qreal scale);

// The picture's drawings, hidden shapes left out.
Layer sceneLayer(const Scene& scene, const RenderStyle& style);
// The picture alone, at its size.
Page pictureOnly(const Scene& scene, Ink ink);
// The picture with its legend below it.
Page pictureWithLegend(const Scene& scene, const std::vector<LegendEntry>& legend, Ink ink);

// The picture with its legend on a screen of the given size (in pixels), for a projector: as
// large as fits with its proportions, the legend beside it (in at most a third of the width) or
// below it in columns, whichever leaves the picture larger; pens at least 0.6 % and digits at
// least 3 % of the screen's height.
Page projectionPage(const Scene& scene, const std::vector<LegendEntry>& legend, QSizeF screen);
inline constexpr qreal kProjectionPenShare = 0.006;
inline constexpr qreal kProjectionTextShare = 0.03;

// Paints the page in its own units from (0, 0), white first.
void paintPage(QPainter& painter, const Page& page);
// The page as an SVG document, carrying the lesson in its metadata.
QByteArray svgOf(const Page& page, const QString& title, const QString& description, const QByteArray& lesson = {});

}  // namespace lomivka
