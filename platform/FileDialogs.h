// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Additions to Qt's own file dialog, where the dialog is Qt's and not the system's.

#include <functional>

#include <QString>

#include "engine/Files.h"

class QFileDialog;

namespace lomivka {

// While the typed name is longer than the folder's file system takes (when Qt only greys out
// the Save button), a line under the dialog's fields says so in the words `hint` gives.
void explainNamesTooLong(QFileDialog& dialog, std::function<QString(const NameLimit&)> hint);

// Writes the files' dates in the program's language: Qt's file list writes them in the
// system's, whatever the rest of the dialog speaks.
void writeDatesInProgramLocale(QFileDialog& dialog);

}  // namespace lomivka
