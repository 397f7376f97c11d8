#pragma once
// A single-line entry field as the original platform has it: any length of text, and from a
// paste or a drop only the first line.

class QLineEdit;

namespace lomivka {

void makeEntryField(QLineEdit* field);

}  // namespace lomivka
