// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place where the engine's colours and Qt's meet.

#include <QColor>

#include "engine/Colors.h"

namespace lomivka {

inline QColor toQColor(Color c) { return QColor(c.r, c.g, c.b); }
inline QRgb toRgb(Color c) { return qRgb(c.r, c.g, c.b); }
inline Color fromRgb(QRgb rgb) {
    return Color{static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
                 static_cast<std::uint8_t>(qBlue(rgb))};
}

}  // namespace lomivka
