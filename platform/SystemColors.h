// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform's system colours, taken from the application palette.

#include "engine/Colors.h"

namespace lomivka {

enum class SystemColor { WindowText, Menu, BtnFace };

Color systemColor(SystemColor which);

}  // namespace lomivka
