#include "WindowLook.h"

#include <QWidget>

namespace lomivka {

QFont formFont(int pixels) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    return f;
}

void fillBackground(QWidget* widget, SystemColor color) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, toQColor(systemColor(color)));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

QIcon programIcon() { return QIcon(QStringLiteral(":/lomivka.png")); }

}  // namespace lomivka
