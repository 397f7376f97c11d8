// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A single-line entry field: any length of text (a value of hundreds of digits is a number
// like any other), and from a paste or a drop only the first line, so that text copied from
// elsewhere never runs several values together.

class QLineEdit;
class QChar;
class QString;

namespace lomivka {

void makeEntryField(QLineEdit* field);
// The characters that end a field's line: no field holds one.
bool isLineBreak(QChar c);

// Moves the keyboard focus to a field the way Tab does: its whole text selected.
void focusField(QLineEdit* field);

// Sets a field's text as the program does: nothing is left to undo.
void setFieldText(QLineEdit* field, const QString& text);

}  // namespace lomivka
