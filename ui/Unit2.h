#pragma once
// The About window: the help text and a button that closes it.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace lomivka {

class TForm2 final : public QDialog {
public:
    explicit TForm2(QWidget* parent = nullptr);

    void Button1Click();

    QPlainTextEdit* Memo1;
    QPushButton* Button1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace lomivka
