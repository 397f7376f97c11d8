// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Top-level windows placed by their outer geometry, frame included, so that a window stands at
// its designed place and size whatever frame the window manager draws around it. A window manager makes its frame known only after the window is mapped, so the
// placement is made when the window shows and made again once the frame is known; after that
// the window is the user's to move and resize.

#include <QPoint>
#include <QSize>

class QWidget;

namespace lomivka {

// The frame's top-left corner at topLeft and the whole window outerSize large, at every showing.
void placeByFrame(QWidget* window, QPoint topLeft, QSize outerSize);
// The frame centred on the window's screen, at every showing.
void centreByFrame(QWidget* window);

}  // namespace lomivka
