// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace lomivka {

// Colour, or black lines told apart by their dash patterns, for black-and-white printers.
enum class Ink { Colour, BlackAndWhite };

}  // namespace lomivka
