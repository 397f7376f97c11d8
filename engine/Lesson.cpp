// SPDX-License-Identifier: GPL-3.0-or-later
#include "Lesson.h"

namespace lomivka {

std::optional<std::size_t> firstInvalidDrawing(const Lesson& lesson) {
    for (std::size_t i = 0; i < lesson.drawings.size(); ++i)
        if (!validInput(lesson.drawings[i].texts)) return i;
    return std::nullopt;
}

}  // namespace lomivka
