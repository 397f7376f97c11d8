// SPDX-License-Identifier: GPL-3.0-or-later
#include "TranslationGaps.h"

namespace lomivka::words {

// Hands out a fixed table of Czech wordings for Qt's print and file dialogs as a read-only view,
// with no allocation or lookup. Each row pairs a Qt class name and its English source text with
// the Czech to show.
std::span<const MissingTranslation> qtTranslationGaps() {
    // Context and English must match Qt's own source strings exactly, and %1 must survive
    // translation: with "PDF" filled in, "Soubor %1" reads "Soubor PDF".
    static constexpr MissingTranslation kGaps[] = {
        {"QPrintSettingsOutput", "Off", "Vypnuto"},
        {"QPrintSettingsOutput", "Long side binding", "Vazba na delší straně"},
        {"QPrintSettingsOutput", "Short side binding", "Vazba na kratší straně"},
        {"QPrintSettingsOutput", "Pages", "Strany"},
        {"QPrintSettingsOutput", "Double Sided Printing", "Oboustranný tisk"},
        {"QPrintSettingsOutput",
         "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
         "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
         "Zadejte strany nebo rozsahy oddělené čárkami. Rozsah tvoří dvě čísla oddělená pomlčkou. "
         "Například 3,5-7,9 vytiskne strany 3, 5, 6, 7 a 9."},
        {"QPrintPropertiesWidget", "Advanced", "Rozšířené"},
        {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
         "Některé volby si odporují. Opravte je, prosím."},
        // File types in Qt's file dialog.
        {"QAbstractFileIconProvider", "Folder", "Složka"},
        {"QAbstractFileIconProvider", "File Folder", "Složka"},  // Windows' word
        {"QAbstractFileIconProvider", "Drive", "Jednotka"},
        {"QAbstractFileIconProvider", "File", "Soubor"},
        {"QAbstractFileIconProvider", "%1 File", "Soubor %1"},
        {"QAbstractFileIconProvider", "Unknown", "Neznámý"},
    };
    // The span takes its length from the array, so new rows need no count; static storage keeps it
    // valid after return.
    return kGaps;
}

}  // namespace lomivka::words
