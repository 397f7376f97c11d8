// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's main menu. On Windows the menu lies outside the client area, so the controls'
// designed places start from a whole device pixel at any scale. Here the menu bar is a widget
// above the client area: its height is rounded up to whole device pixels, so that on a scaled
// screen no control starts between two (the picture would lose a row of its surface).

#include <QMenuBar>

namespace lomivka {

class MenuBar final : public QMenuBar {
public:
    using QMenuBar::QMenuBar;

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

private:
    int aligned(int height) const;
};

}  // namespace lomivka
