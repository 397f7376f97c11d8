// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tells screen readers what a command did without moving the focus: an invisible notification
// in the window that shows itself anew with each message, which screen readers read out as it
// appears, inside a status bar of its own so that they say the message alone. It draws nothing
// and takes no input.

#include <QWidget>

namespace lomivka {

class Announcer final : public QWidget {
public:
    // Made in a holder of its own, a child of parent.
    explicit Announcer(QWidget* parent);

    void announce(const QString& message);
    const QString& lastMessage() const { return message_; }

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    QString message_;
};

}  // namespace lomivka
