// SPDX-License-Identifier: GPL-3.0-or-later
#include "Lesson.h"

namespace lomivka {

// Stops at the first refusal, leaving later drawings' input as it was; a lesson without drawings
// passes.
std::optional<std::size_t> checkDrawings(Lesson& lesson) {
    for (std::size_t i = 0; i < lesson.drawings.size(); ++i) {
        LessonDrawing& drawing = lesson.drawings[i];
        drawing.input = validInput(drawing.texts);
        if (!drawing.input) return i;
    }
    return std::nullopt;
}

}  // namespace lomivka
