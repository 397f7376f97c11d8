// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scene replayed as shapes: each drawing's recorded labels, lines and curve (smooth, from the
// same arithmetic as the screen's) in the surface's pixels.

#include <QtGlobal>

#include "DisplayList.h"
#include "LineLooks.h"
#include "engine/Scene.h"

namespace lomivka {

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

// The picture's drawings, hidden shapes left out.
Layer sceneLayer(const Scene& scene, const RenderStyle& style);

}  // namespace lomivka
