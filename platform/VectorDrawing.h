// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture's drawings as vector shapes, recorded beside the raster as they are drawn, so
// that they can be saved and printed at any size. Every shape is clipped in integers to where
// the raster puts its pixels before anything becomes a float: limits of ±9e18 and steep curves
// give the same short strokes as on the screen.

#include <cstdint>
#include <variant>
#include <vector>

#include <QPoint>
#include <QPolygonF>
#include <QRect>
#include <QFont>
#include <QString>

#include "RasterCanvas.h"

class QPainter;

namespace lomivka {

// Pixels are addressed by their top-left corner; shapes cover whole pixels.
struct Stroke {
    Color colour;
    int width;  // in pixels; every centre pixel gets a square of this size
    std::uint32_t first, count;  // centre pixels, in VectorDrawing::points()
};
struct TextCell {
    QRect cell;  // filled with the brush colour first
    int baseline;
    std::uint32_t text;  // in VectorDrawing::texts()
    int pixelSize;
    Color fontColour, brushColour;
};
struct Fill {
    QRect rect;
    Color colour;
};
using Shape = std::variant<Stroke, TextCell, Fill>;

class VectorDrawing {
public:
    VectorDrawing(QSize size, qreal pixelRatio);

    QSize size() const { return size_; }
    qreal pixelRatio() const { return pixelRatio_; }
    const std::vector<Shape>& shapes() const { return shapes_; }
    const std::vector<QPoint>& points() const { return points_; }
    const QString& textOf(const TextCell& cell) const { return texts_[cell.text]; }
    // Where a stroke lies: a lone centre pixel is its pen's square; longer strokes are the line
    // through the middles of their squares, drawn as wide as the pen with square ends.
    QRect squareOf(const Stroke& stroke) const;
    QPolygonF centreLineOf(const Stroke& stroke) const;

    // The pixels a line plots, from first to last along it; continues the last stroke where
    // it can.
    void addRun(Color colour, int width, QPoint first, QPoint last);
    void addText(QRect cell, int baseline, const QString& text, int pixelSize, Color fontColour, Color brushColour);
    // A rectangle within the surface; a fill of the whole surface leaves nothing of what was
    // drawn before.
    void addFill(QRect rect, Color colour);

    // The shapes that show: one drawn again later, the same shape at the same place, is hidden
    // by the later one. Indexes into shapes(), in drawing order.
    std::vector<std::size_t> visibleShapes() const;

    // Paints the surface in its own pixels (one unit a pixel), white first.
    void paint(QPainter& painter) const;

private:
    void appendPoint(Stroke& stroke, QPoint p);
    // Drops the shapes later ones hide, once they have grown enough to be worth it: drawing the
    // same graph again and again keeps the record as small as drawing it once.
    void compactWhenGrown();

    QSize size_;
    qreal pixelRatio_;
    std::vector<Shape> shapes_;
    std::vector<QPoint> points_;
    std::vector<QString> texts_;  // apart from the shapes, which stay plain data
    std::size_t compactedSize_ = 0;
};

// The face vector text is set in: the scalable one the windows use on a scaled screen, since
// a bitmap face can be neither scaled nor embedded.
QFont vectorFont(int pixelSize);
// How much the text is widened in that face to fill the raster's cell, so that labels keep
// their places and widths.
qreal textWidthScale(const TextCell& cell, const QString& text);

// The raster's canvas, with every operation recorded as vector shapes too.
class RecordingCanvas final : public Canvas {
public:
    RecordingCanvas(RasterCanvas& raster, VectorDrawing& drawing) : raster_(raster), drawing_(drawing) {}

    void setPenColor(Color c) override { raster_.setPenColor(c); }
    void setPenWidth(int pixels) override { raster_.setPenWidth(pixels); }
    void setFontSize(int points) override { raster_.setFontSize(points); }
    void setFontColor(Color c) override { raster_.setFontColor(c); }
    void setBrushColor(Color c) { raster_.setBrushColor(c); }
    void moveTo(Coord x, Coord y) override { raster_.moveTo(x, y); }
    void lineTo(Coord x, Coord y) override;
    void textOut(Coord x, Coord y, std::string_view text) override;
    void fillRect(Coord left, Coord top, Coord right, Coord bottom);

private:
    RasterCanvas& raster_;
    VectorDrawing& drawing_;
};

// What a picture draws on: the raster, its vector record, and the canvas that draws on both.
class RecordedSurface {
public:
    RecordedSurface(int width, int height, Color fontColor, qreal pixelRatio)
        : raster_(width, height, fontColor, pixelRatio),
          vectors_(QSize(raster_.width(), raster_.height()), pixelRatio),
          canvas_(raster_, vectors_) {}

    RasterCanvas& raster() { return raster_; }
    const VectorDrawing& vectors() const { return vectors_; }
    RecordingCanvas& canvas() { return canvas_; }

private:
    RasterCanvas raster_;
    VectorDrawing vectors_;
    RecordingCanvas canvas_;
};

}  // namespace lomivka
