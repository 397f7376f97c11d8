// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture's drawing surface: a raster of 32-bit pixels with the canvas state (pen,
// brush, font, current position) kept between commands. Lines are ours; Qt only draws glyphs.

#include <cstdint>
#include <string_view>
#include <vector>

#include <QFont>
#include <QImage>

#include "LineRaster.h"
#include "engine/Canvas.h"

namespace lomivka {

// Points to pixels at 96 dots per inch times pixelRatio, rounded: 8 pt -> 11 px, 10 pt -> 13 px
// at 1; 10 pt -> 27 px at 2.
int pointsToPixels(int points, qreal pixelRatio = 1.0);

// Where a pen of the given width puts its square around a centre pixel: from low to high
// pixels off it, both included.
struct StampReach {
    int low, high;
    // The square's middle, from the centre pixel's top-left corner.
    double middle() const { return (low + high + 1) / 2.0; }
};
constexpr StampReach stampReach(int width) { return {-(width - 1) / 2, width / 2}; }

class RasterCanvas final : public Canvas {
public:
    // All white; black solid 1-pixel pen; white brush; 8-point font in fontColour. pixelRatio is
    // the surface's device pixels per logical pixel: fonts are sized at 96 dots per inch times
    // it, and the first pen is as wide as one logical pixel.
    RasterCanvas(int width, int height, Colour fontColour, qreal pixelRatio = 1.0);
    RasterCanvas(const RasterCanvas&) = delete;  // the image shares the pixel buffer
    RasterCanvas& operator=(const RasterCanvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    Colour pixel(int x, int y) const;
    // Shares the pixels; valid while the canvas lives.
    const QImage& image() const { return image_; }

    void setPenColour(Colour c) override { penColour_ = c; }
    void setPenWidth(int pixels) override { penWidth_ = pixels; }
    void setFontSize(int points) override { fontPoints_ = points; }
    void setFontColour(Colour c) override { fontColour_ = c; }
    void setBrushColour(Colour c) { brushColour_ = c; }
    void moveTo(Coord x, Coord y) override;
    void lineTo(Coord x, Coord y) override;
    void textOut(Coord x, Coord y, std::string_view text) override;
    // Fills [left, right) x [top, bottom) with the brush, clipped to the surface.
    void fillRect(Coord left, Coord top, Coord right, Coord bottom);

    Colour penColour() const { return penColour_; }
    int penWidth() const { return penWidth_; }
    int fontSize() const { return fontPoints_; }
    Colour fontColour() const { return fontColour_; }
    Colour brushColour() const { return brushColour_; }
    Coord penX() const { return penX_; }
    Coord penY() const { return penY_; }

    // Where the current pen's lines may put their centre pixels, and whether a line's end
    // point is drawn (it is for a wide pen).
    struct LineClip {
        bool includeEnd;
        ClipRect rect;
    };
    LineClip lineClip() const;
    // Where textOut puts a text in the current font: its cell (when drawn at all), the
    // baseline below the cell's top, and how far the current position moves.
    struct TextPlacement {
        bool drawn;
        QRect cell;
        int ascent;
        int advance;
    };
    TextPlacement placeText(Coord x, Coord y, const QString& text) const;
    // The same for a surface of the given size with its font pixelSize pixels high.
    static TextPlacement placeTextOn(QSize surface, int pixelSize, Coord x, Coord y, const QString& text);
    // textOut for text already decoded; says where it went.
    TextPlacement writeText(Coord x, Coord y, const QString& text);
    int fontPixelSize() const { return pointsToPixels(fontPoints_, pixelRatio_); }
    // The surface's face with characters pixelSize pixels high.
    static QFont surfaceFont(int pixelSize);

private:
    std::size_t index(Coord x, Coord y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    void plot(Coord x, Coord y, std::uint32_t pixel) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        pixels_[index(x, y)] = pixel;
    }
    QFont font() const;  // the surface's font at its current size

    int width_, height_;
    std::vector<std::uint32_t> pixels_;
    QImage image_;
    Colour penColour_ = clBlack;
    int penWidth_ = 1;
    Colour brushColour_ = clWhite;
    int fontPoints_ = 8;
    Colour fontColour_;
    Coord penX_ = 0, penY_ = 0;
    qreal pixelRatio_;
};

}  // namespace lomivka
