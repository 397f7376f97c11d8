// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place where the engine's colours and Qt's meet.

#include <QColor>

#include "engine/Colours.h"

namespace lomivka {

inline QColor toQColor(Colour c) { return QColor(c.r, c.g, c.b); }
inline QRgb toRgb(Colour c) { return qRgb(c.r, c.g, c.b); }
inline Colour fromRgb(QRgb rgb) {
    return Colour{static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
                 static_cast<std::uint8_t>(qBlue(rgb))};
}

}  // namespace lomivka
