// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the program's windows look beyond their fonts: background colours, the icon.

#include <QIcon>

#include "SystemColours.h"

class QWidget;

namespace lomivka {

void fillBackground(QWidget* widget, SystemColour colour);
// 32 x 32, 16 colours: a parabola on axes.
QIcon programIcon();

}  // namespace lomivka
