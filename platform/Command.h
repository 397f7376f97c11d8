// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a command runs: with the arithmetic unit set as the engine needs it, and a floating-point
// fault ending the command where it stands; the fault never reaches Qt's event loop.

#include <functional>

#include "engine/Extended.h"

namespace lomivka {

// Runs the command; a fault ends it and is handed to onFault (which shows the error box).
void runCommand(const std::function<void()>& command, const std::function<void(FaultKind)>& onFault);

}  // namespace lomivka
