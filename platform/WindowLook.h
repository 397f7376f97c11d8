#pragma once
// How the program's windows and controls look: fonts, background colours, the icon.

#include <QFont>
#include <QIcon>

#include "SystemColors.h"

class QWidget;

namespace lomivka {

// Makes the bitmap face "MS Sans Serif" of Debian's fonts-wine known to the application, with
// all its strikes (characters 11, 13 and 16 pixels high). On Windows the system has its own.
void loadFormFace();

// "MS Sans Serif" with characters `height` pixels high, as the designed windows ask for it: the
// bitmap strike for that height where there is one; otherwise, and on a scaled screen, where
// bitmaps cannot be scaled, a scalable sans-serif face of the same height chosen here rather
// than by fontconfig. formFont is for controls (logical pixels, scaled with the screen),
// surfaceFont for the raster surface (device pixels, drawn unscaled).
QFont formFont(int height);
QFont surfaceFont(int height);

void fillBackground(QWidget* widget, SystemColor color);
// 32 x 32, 16 colours: a parabola on axes.
QIcon programIcon();

}  // namespace lomivka
