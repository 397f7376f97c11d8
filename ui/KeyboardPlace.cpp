// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyboardPlace.h"

#include <QApplication>
#include <QLineEdit>

namespace lomivka {

// Records the focused widget, with a line edit's cursor and selection, for restore() to put back
// later. The widget is held by a QPointer, so one deleted in between reads as null and restore()
// only activates the window.
void KeyboardPlace::remember() {
    widget_ = QApplication::focusWidget();
    selectionStart_ = -1;
    selectionLength_ = cursor_ = 0;
    if (auto* field = qobject_cast<QLineEdit*>(widget_.data())) {
        cursor_ = field->cursorPosition();
        if (field->hasSelectedText()) {
            selectionStart_ = field->selectionStart();
            selectionLength_ = field->selectionLength();
        }
    }
}

void KeyboardPlace::restore(QWidget* window) const {
    window->activateWindow();
    if (!widget_ || widget_->window() != window) return;
    widget_->setFocus(Qt::ActiveWindowFocusReason);
    if (auto* field = qobject_cast<QLineEdit*>(widget_.data())) {
        // A start of -1 from remember() means nothing was selected; then the cursor alone is put
        // back.
        if (selectionStart_ >= 0)
            field->setSelection(selectionStart_, selectionLength_);
        else
            field->setCursorPosition(cursor_);
    }
}

}  // namespace lomivka
