// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// To screen readers the picture and the projector's view are images described by what they
// show, and only that (Qt would fall back to the tooltip, which names the commands); the
// picture is showing exactly while it shows a drawing.

class QWidget;

namespace lomivka {

// Makes a widget such an image to screen readers; each calls it as it is made, before anything
// asks about it.
void makeAccessibleImage(QWidget& image);

}  // namespace lomivka
