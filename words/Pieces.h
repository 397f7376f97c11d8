// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the page's words (PageTexts.h) and the spoken ones (SpokenTexts.h) are both made of,
// each once: the Czech plural of a count, the pens' colour names, the curve's shape sentence.
// Every text is UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Colours.h"
#include "engine/CurveShape.h"
#include "engine/Scene.h"

namespace lomivka::words {

// The Czech noun's form after a count: 1 graf, 2–4 grafy, 0 and 5 on grafů.
enum class Plural { One, Few, Many };
Plural pluralOf(std::size_t n);
// The form's word from {one, few, many}.
struct Forms {
    const char* one;
    const char* few;
    const char* many;
};
std::string_view formFor(std::size_t n, const Forms& forms);

// "1 graf", "3 grafy", "5 grafů"; "a další 2 grafy", "a dalších 5 grafů".
std::string graphCount(std::size_t n);
std::string furtherGraphs(std::size_t n);
// "další 2 grafy", "dalších 5 grafů".
std::string further(std::size_t n);

// A pen's Czech name, from the pen table's own (engine/GraphCounter.h); a colour outside it
// as its hexadecimal code.
std::string colourName(Colour colour);

// How a number reads in the shape sentence, on a page ("±3,16", "1,5·10⁻⁶") or said
// ("plus minus 3 celá 16").
struct Voice {
    const char* unit;       // y = x², as the parabola steepness is measured against
    const char* plusMinus;  // before a value on either side of the axis
    const char* minus;
    std::string (*magnitude)(Magnitude);
};
// The page's and the speech layer's.
extern const Voice kPageVoice;
extern const Voice kSpokenVoice;
// "otevřená nahoru" or "otevřená dolů".
std::string_view openingWords(Opening opening);
// "plošší než y = x²", in the voice's unit.
std::string steepnessWords(Steepness steepness, const Voice& voice);
// Which way the curve opens, how steep it is against y = x², with `exit` where it leaves the
// picture, and whether a fault cut it short; comma-separated.
std::string shapeSentence(const SceneDrawing& drawing, const Voice& voice, bool exit = true);

// A field's text as a page shows it: without the spaces around it, and cut to a few characters
// with an ellipsis when longer (counted as UTF-16, as the windows count them).
std::string shown(std::string_view text);
// Without the white space at either end (Unicode's, as the windows trim it).
std::string trimmed(std::string_view text);
// With its first letter a capital; the texts this is used for start with an ASCII letter.
std::string capitalised(std::string text);
// A list joined by a separator.
template <typename Strings>
std::string joined(const Strings& parts, std::string_view separator) {
    std::string text;
    bool first = true;
    for (const auto& part : parts) {
        if (!first) text += separator;
        text += part;
        first = false;
    }
    return text;
}

}  // namespace lomivka::words
