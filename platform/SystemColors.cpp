#include "SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace lomivka {

Color systemColor(SystemColor which) {
    static constexpr QPalette::ColorRole roles[] = {QPalette::WindowText, QPalette::Window, QPalette::Button};
    const QColor c = QGuiApplication::palette().color(roles[static_cast<int>(which)]);
    return Color{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                 static_cast<std::uint8_t>(c.blue())};
}

QColor toQColor(Color c) { return QColor(c.r, c.g, c.b); }

}  // namespace lomivka
