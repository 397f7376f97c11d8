// SPDX-License-Identifier: GPL-3.0-or-later
#include "Memo.h"

#include <QKeyEvent>
#include <QMimeData>

namespace lomivka {

// Caps what the user can paste, type or compose at kMaxLength: each override asks room() before it
// lets QPlainTextEdit insert.
Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

qsizetype Memo::room() const {
    const QTextCursor c = textCursor();
    const qsizetype length = document()->characterCount() - 1;  // without the closing paragraph mark
    // Selected text counts as free, since the insertion replaces it: a full memo with 10
    // characters selected has room for 10.
    return kMaxLength - length + (c.selectionEnd() - c.selectionStart());
}

void Memo::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) return;
    QString text = source->text();
    text.truncate(std::max<qsizetype>(0, room()));
    // With a selection even an empty text goes on, as it replaces the selection.
    if (!text.isEmpty() || textCursor().hasSelection()) insertPlainText(text);
}

void Memo::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // Return arrives as '\r', which isPrint() refuses, so it is named. Backspace is a control
    // character and still works when the memo is full.
    const bool inserts = !typed.isEmpty() && (typed.at(0).isPrint() || typed.at(0) == QLatin1Char('\r'));
    if (inserts && room() < typed.size()) return;  // full: the key types nothing, not even a line break
    QPlainTextEdit::keyPressEvent(event);
}

void Memo::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().size() > room()) {
        event->setCommitString(event->commitString().left(std::max<qsizetype>(0, room())));
    }
    QPlainTextEdit::inputMethodEvent(event);
}

}  // namespace lomivka
