// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "Extended.h"

namespace lomivka {

// The five values in the order they are read and validated.
enum class Field { A, XMin, XMax, YMin, YMax };

struct PlotInput {
    Extended a, xMin, xMax, yMin, yMax;
};

// The entry texts exactly as typed, UTF-8; the limit texts also become the axis labels.
struct EntryTexts {
    std::string a, xMin, xMax, yMin, yMax;
};

// The field whose value was rejected; it takes the focus, and its message names it.
struct ValidationFailure {
    Field field;
};

using ValidationResult = std::variant<PlotInput, ValidationFailure>;

// Reads and checks the five texts, stopping at the first bad value. A floating-point
// fault while a text is read propagates as FloatingPointFault.
ValidationResult validate(const EntryTexts& texts);
// The same for whoever only needs to know whether the texts draw: the input, or nothing where a
// value fails or faults (a preview of what Kreslení would draw says nothing of why).
std::optional<PlotInput> validInput(const EntryTexts& texts);

}  // namespace lomivka
