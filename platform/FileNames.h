// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the file system takes as a file's name: asked of the system where a name is typed and
// where a write failed.

#include <QString>

#include "engine/Files.h"

namespace lomivka {

// The longest file name the folder's file system takes.
NameLimit nameLimitIn(const QString& folder);
bool nameTooLong(const QString& folder, const QString& fileName);

}  // namespace lomivka
