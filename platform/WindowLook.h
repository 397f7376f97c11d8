#pragma once
// How the program's windows and controls look: fonts, background colours, the icon.

#include <QFont>
#include <QIcon>

#include "SystemColors.h"

class QWidget;

namespace lomivka {

// "MS Sans Serif" at a height in pixels; fontconfig substitutes the sans-serif face.
QFont formFont(int pixels);
void fillBackground(QWidget* widget, SystemColor color);
// 32 x 32, 16 colours: a parabola on axes.
QIcon programIcon();

}  // namespace lomivka
