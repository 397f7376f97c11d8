// SPDX-License-Identifier: GPL-3.0-or-later
#include "MenuBar.h"

#include <cmath>

namespace lomivka {

namespace {

// The least height from `logical` up that is a whole number of device pixels at `ratio`;
// `logical` itself where none is near. Windows' scales (125 %, 150 %, 175 %, 225 %…) reach a
// whole pixel within four.
int wholeDevicePixelHeight(int logical, qreal ratio) {
    constexpr int kReach = 4;
    for (int height = logical; height <= logical + kReach; ++height) {
        const qreal device = height * ratio;
        if (std::abs(device - std::round(device)) < 1e-9 * device) return height;
    }
    return logical;
}

}  // namespace

int MenuBar::aligned(int height) const {
    return height > 0 ? wholeDevicePixelHeight(height, devicePixelRatioF()) : height;
}

// The window's layout takes the height for the width, or the size hint where there is none.
QSize MenuBar::sizeHint() const {
    const QSize size = QMenuBar::sizeHint();
    return {size.width(), aligned(size.height())};
}

int MenuBar::heightForWidth(int width) const { return aligned(QMenuBar::heightForWidth(width)); }

}  // namespace lomivka
