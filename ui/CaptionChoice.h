// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What goes under a printed picture, chosen by the teacher: a tab of Qt's print dialog, or,
// where the print dialog is the system's own and takes no tab of ours, a small dialog before it.

#include <QWidget>

#include "Texts.h"

class QButtonGroup;

namespace lomivka {

class CaptionChoice final : public QWidget {
public:
    explicit CaptionChoice(texts::Caption current, QWidget* parent = nullptr);
    texts::Caption chosen() const;

private:
    QButtonGroup* choices_;
};

// Asks in a dialog of its own; false when cancelled, the caption left as it was.
bool askCaption(QWidget* parent, texts::Caption& caption);

// Whether the print dialog shows tabs of ours: not where it is the system's own.
constexpr bool printDialogTakesTabs() {
#ifdef Q_OS_WIN
    return false;
#else
    return true;
#endif
}

}  // namespace lomivka
