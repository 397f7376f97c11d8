// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of Qt's print and file dialogs that its Czech translations leave in English, with the
// words to show instead; platform/Translations fills them in.

#include <span>

namespace lomivka {

// A text of Qt's (in the class that asks for it) that its translations leave in English, and
// the words to show instead.
struct MissingTranslation {
    const char* context;
    const char* english;
    const char* translated;
};

namespace words {
std::span<const MissingTranslation> qtTranslationGaps();
}  // namespace words

}  // namespace lomivka
