// SPDX-License-Identifier: GPL-3.0-or-later
#include "EntryField.h"

#include <algorithm>
#include <limits>

#include <QLineEdit>
#include <QValidator>

#include "AccessibleEntryField.h"

namespace lomivka {

bool isLineBreak(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

namespace {

// Keeps of each insertion only what comes before its first line break. The inserted part is
// what the new text adds to the last one between their common start and common end.
class FirstLineOnly final : public QValidator {
public:
    explicit FirstLineOnly(QLineEdit* field) : QValidator(field), last_(field->text()) {
        connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { last_ = text; });
    }

    State validate(QString& input, int& pos) const override {
        const auto breakAt = std::find_if(input.cbegin(), input.cend(), isLineBreak);
        if (breakAt == input.cend()) return Acceptable;
        const QString& before = last_;
        qsizetype start = 0;
        while (start < before.size() && start < input.size() && before[start] == input[start]) ++start;
        qsizetype end = 0;  // length of the common end
        while (end < before.size() - start && end < input.size() - start &&
               before[before.size() - 1 - end] == input[input.size() - 1 - end])
            ++end;
        QString inserted = input.mid(start, input.size() - start - end);
        const qsizetype cut = std::find_if(inserted.cbegin(), inserted.cend(), isLineBreak) - inserted.cbegin();
        inserted.truncate(cut);
        input = input.left(start) + inserted + input.right(end);
        pos = static_cast<int>(start + inserted.size());
        return Acceptable;
    }

private:
    QString last_;
};

}  // namespace

void makeEntryField(QLineEdit* field) {
    makeWholeTextAccessible(field);
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setValidator(new FirstLineOnly(field));
}

void focusField(QLineEdit* field) {
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
}

// setText, unlike clear(), also empties the undo history.
void setFieldText(QLineEdit* field, const QString& text) { field->setText(text); }

}  // namespace lomivka
