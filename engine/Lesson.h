// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A lesson: the drawings since the picture was last blanked, each with its texts as typed and
// the colour counter it began with, and what the fields and the counter hold now. Drawing the
// texts again, in order and from the same start, gives the same picture pixel for pixel,
// including a drawing that a fault cut short (the same texts fault at the same place).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "Colours.h"
#include "Validation.h"

namespace lomivka {

struct LessonDrawing {
    EntryTexts texts;
    std::int32_t counter = 0;  // the colour counter as the drawing began
    // What the texts read as, once checked (see checkDrawings): drawing them again reads nothing.
    std::optional<PlotInput> input = std::nullopt;
};

struct Lesson {
    // The surface as the first drawing found it: its font colour (a new surface writes the
    // first labels in the system's text colour, a blanked one in black) and whether a fault in
    // an earlier curve left the wide pen, which then draws the next axes.
    Colour labelColour = clBlack;
    bool widePen = false;
    std::vector<LessonDrawing> drawings;
    std::int32_t counter = 0;
    EntryTexts fields;
    bool limitsLocked = false;  // after Nové zadání
};

// Far more than a lesson holds (the colours repeat after nine), and few enough to draw again in
// well under a second.
inline constexpr std::size_t kMaxLessonDrawings = 2000;

// Reads and checks every drawing's texts as Kreslení does, keeping what each reads as; returns
// the first that does not pass (a rejected value or a fault while reading): no such drawing was
// ever made, so the lesson is damaged. Runs the arithmetic; call it as a command.
std::optional<std::size_t> checkDrawings(Lesson& lesson);

}  // namespace lomivka
