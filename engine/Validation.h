#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "Extended.h"

namespace lomivka {

// The five entry fields in the order they are read and validated.
enum class Field { Edit1, Edit4, Edit5, Edit6, Edit7 };
inline constexpr std::size_t kFieldCount = 5;

struct PlotInput {
    Extended a, xMin, xMax, yMin, yMax;
};

struct ValidationFailure {
    Field field;
    std::string message;  // UTF-8
};

using EntryTexts = std::array<std::string, kFieldCount>;  // UTF-8, indexed by Field
using ValidationResult = std::variant<PlotInput, ValidationFailure>;

// Reads and checks the five texts, stopping at the first bad value. A floating-point
// fault while a text is read propagates as FloatingPointFault.
ValidationResult Validate(const EntryTexts& texts);

}  // namespace lomivka
