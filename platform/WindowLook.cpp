// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowLook.h"

#include <QWidget>

#include "ColourConversion.h"

namespace lomivka {

void fillBackground(QWidget* widget, SystemColour colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, toQColor(systemColour(colour)));
    widget->setPalette(p);
    // A child widget does not paint its own background by default, so without this the Window
    // colour set above would go unseen.
    widget->setAutoFillBackground(true);
}

QIcon programIcon() { return QIcon(QStringLiteral(":/lomivka.png")); }

}  // namespace lomivka
