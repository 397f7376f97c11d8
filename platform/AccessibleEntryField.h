// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// To screen readers an entry field reports its text as one run without attributes. Qt's own
// interface reports a run of no length at every offset, and a screen reader that joins the
// runs drops the last character: -10 was read as -1.

#include <QString>

#include <functional>

class QLineEdit;

namespace lomivka {

// Gives the field this interface; the first call installs its factory.
void makeWholeTextAccessible(QLineEdit* field);

// How such a field's value is said besides its text, as its description (read when the field
// takes the focus, silent while typing): a speech layer splits "-2.5" into "minus 2 5", so the
// program says the number again in words. Empty words: nothing more.
void describeValueBy(QLineEdit* field, std::function<QString(const QString& text)> spoken);

}  // namespace lomivka
