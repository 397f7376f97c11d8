// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The multi-line memo: editable, wrapping at its width, no scroll bars, and like the system's
// edit control it holds at most 32,767 characters. Laying out one unbroken line costs time that
// grows with the square of its length, so without a limit a long paste would freeze the program.

#include <QPlainTextEdit>

namespace lomivka {

class Memo final : public QPlainTextEdit {
public:
    static constexpr int kMaxLength = 32767;

    explicit Memo(QWidget* parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // How many characters an insertion may add in place of the selection.
    qsizetype room() const;
};

}  // namespace lomivka
