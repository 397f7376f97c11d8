#pragma once
// The About window: the help text and a button that closes it.

#include <QDialog>

class QPushButton;

namespace lomivka {

class Memo;

class TForm2 final : public QDialog {
public:
    explicit TForm2(QWidget* parent = nullptr);

    void Button1Click();

    Memo* Memo1;
    QPushButton* Button1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace lomivka
