// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemColours.h"

#include <QGuiApplication>
#include <QPalette>

#include "ColourConversion.h"

namespace lomivka {

namespace {

// Turns each colour name into a palette role and reads the application's palette afresh at every
// call, so a changed palette shows in the next result.
QPalette::ColorRole roleOf(SystemColour which) {
    switch (which) {
        case SystemColour::WindowText: return QPalette::WindowText;
        case SystemColour::Menu: return QPalette::Window;
        case SystemColour::BtnFace: return QPalette::Button;
    }
    // Reached only by a value outside the enumeration.
    return QPalette::Window;
}

}  // namespace

Colour systemColour(SystemColour which) {
    return fromRgb(QGuiApplication::palette().color(roleOf(which)).rgb());
}

}  // namespace lomivka
