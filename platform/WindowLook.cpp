// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowLook.h"

#include <QWidget>

#include "ColorConversion.h"

namespace lomivka {

void fillBackground(QWidget* widget, SystemColor color) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, toQColor(systemColor(color)));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

QIcon programIcon() { return QIcon(QStringLiteral(":/lomivka.png")); }

}  // namespace lomivka
