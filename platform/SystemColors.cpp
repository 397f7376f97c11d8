#include "SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace lomivka {

namespace {

QPalette::ColorRole roleOf(SystemColor which) {
    switch (which) {
        case SystemColor::WindowText: return QPalette::WindowText;
        case SystemColor::Menu: return QPalette::Window;
        case SystemColor::BtnFace: return QPalette::Button;
    }
    return QPalette::Window;
}

}  // namespace

Color systemColor(SystemColor which) {
    const QColor c = QGuiApplication::palette().color(roleOf(which));
    return Color{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                 static_cast<std::uint8_t>(c.blue())};
}

QColor toQColor(Color c) { return QColor(c.r, c.g, c.b); }

}  // namespace lomivka
