#pragma once
// The platform's system colours, taken from the application palette.

#include <QColor>

#include "engine/Colors.h"

namespace lomivka {

enum class SystemColor { WindowText, Menu, BtnFace };

Color systemColor(SystemColor which);
QColor toQColor(Color c);

}  // namespace lomivka
