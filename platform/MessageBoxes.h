// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform's modal boxes. Like the system's, each has only a close button on its title bar,
// is wide enough for its caption and is centred on the screen by its outer frame.

#include <QString>

namespace lomivka {

// Plain message box: the application title as caption, no icon, one OK button.
void showMessage(const QString& text);
// Error box: the application title, the stop icon, the text with a full stop, one OK button.
void showError(const QString& text);
// The question icon and the buttons "&Yes" (the default) and "&No" (also Escape and the close
// box); true only for Yes.
bool askYesNo(const QString& caption, const QString& question);

}  // namespace lomivka
