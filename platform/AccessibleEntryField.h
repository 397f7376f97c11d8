// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// To screen readers an entry field reports its text as one run without attributes. Qt's own
// interface reports a run of no length at every offset, and a screen reader that joins the
// runs drops the last character: -10 was read as -1.

class QLineEdit;

namespace lomivka {

// Gives the field this interface; the first call installs its factory.
void makeWholeTextAccessible(QLineEdit* field);

}  // namespace lomivka
