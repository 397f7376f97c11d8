// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a file could not be written, found out from the system (the failure itself is
// engine/Files.h's, its words words/').

#include <QString>

#include "engine/Files.h"

namespace lomivka {

// The code the system gave for the last failed call: errno, or GetLastError() on Windows.
int lastSystemError();

// Names Windows refuses whatever the file system: reserved device names, the characters
// < > : " | ? * and controls, and a trailing dot or space.
bool refusedByWindows(const QString& name);

// Names the problem from the system's code where it says, else from what can be seen of the
// path (a missing folder, a read-only medium, a name too long or refused, no write permission).
WriteFailure diagnoseWriteFailure(const QString& path, int systemError, const QString& systemText);

}  // namespace lomivka
