// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts (its dialogs, questions and their buttons) in Czech, whatever the locale: the
// program speaks Czech only.

#include <span>

#include "words/TranslationGaps.h"

class QCoreApplication;

namespace lomivka {

// Installs Qt's Czech translations: those built into the program where it carries them (the
// static Windows build), else the ones installed with Qt; and makes Czech the default locale, so
// that Qt's dialogs name file types in Czech whatever the system's language.
// Returns whether the translations were found.
bool loadQtTranslations(QCoreApplication& app);

// Fills the gaps of Qt's translations in its dialogs, once for the application's life.
void fillQtTranslationGaps(std::span<const MissingTranslation> gaps);

}  // namespace lomivka
