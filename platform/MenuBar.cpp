// SPDX-License-Identifier: GPL-3.0-or-later
#include "MenuBar.h"

#include <cmath>

namespace lomivka {

int wholeDevicePixelHeight(int logical, qreal ratio) {
    // Windows' scales (125 %, 150 %, 175 %, 225 %…) reach a whole pixel within four.
    constexpr int kReach = 4;
    for (int height = logical; height <= logical + kReach; ++height) {
        const qreal device = height * ratio;
        if (std::abs(device - std::round(device)) < 1e-9 * device) return height;
    }
    return logical;
}

QSize MenuBar::aligned(QSize size) const {
    if (size.height() > 0) size.setHeight(wholeDevicePixelHeight(size.height(), devicePixelRatioF()));
    return size;
}

QSize MenuBar::sizeHint() const { return aligned(QMenuBar::sizeHint()); }
QSize MenuBar::minimumSizeHint() const { return aligned(QMenuBar::minimumSizeHint()); }

int MenuBar::heightForWidth(int width) const {
    const int height = QMenuBar::heightForWidth(width);
    return height > 0 ? wholeDevicePixelHeight(height, devicePixelRatioF()) : height;
}

}  // namespace lomivka
