// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application title: the caption of the program's boxes and its taskbar entry.

#include <QString>

namespace lomivka {

// The executable's file name without its folder, cut at the first full stop, every character
// after the first in lower case.
QString applicationTitleFrom(const QString& executablePath);
QString applicationTitle();

}  // namespace lomivka
