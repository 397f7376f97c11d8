#pragma once
// The platform's boxes and how a command runs: a floating-point fault ends the command where
// it stands and is shown in the error box; it never reaches Qt's event loop.

#include <functional>

#include <QString>

#include "engine/Extended.h"

class QLineEdit;

namespace lomivka {

// The executable's file name without its folder, cut at the first full stop, every character
// after the first in lower case.
QString applicationTitleFrom(const QString& executablePath);
QString applicationTitle();

// Plain message box: application title, no icon, one OK button, centred on the screen.
void showMessage(const QString& text);
// Error box for a fault: the stop icon and the fault's text with a full stop.
void showFault(FaultKind kind);
// "Opravdu chcete skončit?" with Yes and No; true only for Yes.
bool confirmQuit();

// Runs a command with the arithmetic unit set as the engine needs it; a fault ends the command
// and shows the error box.
void runCommand(const std::function<void()>& command);

// Moves the keyboard focus to a field the way Tab does: its whole text selected.
void focusField(QLineEdit* field);

}  // namespace lomivka
