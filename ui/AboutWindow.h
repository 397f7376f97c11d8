// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The About window: the help text and a button that closes it.

#include <QDialog>

class QPushButton;

namespace lomivka {

class Memo;

class AboutWindow final : public QDialog {
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    // For tests that drive the window as a user would.
    Memo* helpText() const { return helpText_; }
    QPushButton* closeButton() const { return closeButton_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Memo* helpText_;
    QPushButton* closeButton_;
};

}  // namespace lomivka
