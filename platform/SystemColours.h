// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform's system colours, taken from the application palette.

#include "engine/Colours.h"

namespace lomivka {

enum class SystemColour { WindowText, Menu, BtnFace };

Colour systemColour(SystemColour which);

}  // namespace lomivka
