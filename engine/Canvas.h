// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing operations the graph needs. The platform implements them on its raster.

#include <cstdint>
#include <string_view>

#include "Colours.h"

namespace lomivka {

using Coord = std::int64_t;  // far-away points are passed on whole and clipped by the surface

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void setPenColour(Colour c) = 0;
    virtual void setPenWidth(int pixels) = 0;
    virtual void setFontSize(int points) = 0;
    virtual void setFontColour(Colour c) = 0;
    virtual void moveTo(Coord x, Coord y) = 0;
    // Draws from the current position to (x, y) with the current pen; see the surface
    // for which pixels a pen width covers.
    virtual void lineTo(Coord x, Coord y) = 0;
    // Writes UTF-8 text with its cell's top-left corner at (x, y), the cell filled with the
    // brush colour; the current position becomes the text's top-right corner.
    virtual void textOut(Coord x, Coord y, std::string_view text) = 0;
};

// The pen and font a surface holds between drawings: each drawing finds them as the last left them.
struct SurfaceState {
    Colour penColour;
    int penWidth;      // the axes are drawn with it (the curve's after a fault there)
    Colour fontColour;  // the labels are written in it
};

// What a graph is drawn into: the surface's size and scale, its visibility, and its canvas.
class DrawingTarget {
public:
    virtual ~DrawingTarget() = default;
    // The size in pixels of the surface the picture creates.
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    virtual void makeVisible() = 0;
    // Surface pixels per designed pixel (designed at 96 dots per inch): 2 on a screen scaled
    // to 200 %.
    virtual double pixelScale() const { return 1.0; }
    virtual Canvas& canvas() = 0;
};

}  // namespace lomivka
