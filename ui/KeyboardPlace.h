// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the keyboard was in a window before another window took it, a field's selection
// included (some platforms drop a field's selection when another window takes the focus), to
// give it back there.

#include <QPointer>
#include <QWidget>

namespace lomivka {

class KeyboardPlace {
public:
    void remember();
    // Activates the window and gives the keyboard back, if it was in that window.
    void restore(QWidget* window) const;

private:
    QPointer<QWidget> widget_;
    int selectionStart_ = -1, selectionLength_ = 0, cursor_ = 0;
};

}  // namespace lomivka
