// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

#include "ColorConversion.h"

namespace lomivka {

namespace {

// Turns each colour name into a palette role and reads the application's palette afresh at every
// call, so a changed palette shows in the next result.
QPalette::ColorRole roleOf(SystemColor which) {
    switch (which) {
        case SystemColor::WindowText: return QPalette::WindowText;
        case SystemColor::Menu: return QPalette::Window;
        case SystemColor::BtnFace: return QPalette::Button;
    }
    // Reached only by a value outside the enumeration.
    return QPalette::Window;
}

}  // namespace

Color systemColor(SystemColor which) {
    return fromRgb(QGuiApplication::palette().color(roleOf(which)).rgb());
}

}  // namespace lomivka
