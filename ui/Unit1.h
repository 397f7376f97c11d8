#pragma once
// The main window: entry fields, the three working buttons, the picture and the menu.

#include <cstdint>

#include <QMainWindow>

#include "engine/Validation.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lomivka {

class PictureBox;
class TForm2;

// Selects the pen colour of the next drawing; see the commands below. A new main window sets
// it to 0.
extern std::int32_t GraphCounter;

class TForm1 final : public QMainWindow {
public:
    explicit TForm1(QWidget* parent = nullptr);
    void setAboutWindow(TForm2* about) { about_ = about; }

    void Button1Click();     // Kreslení
    void Button2Click();     // Nové zadání
    void Button3Click();     // Konec
    void Button4Click();     // Mazání
    void Oprogramu1Click();  // O programu
    void FormActivate() {}
    bool FormCloseQuery();

    QLabel *Label1, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10;
    QLineEdit *Edit1, *Edit4, *Edit5, *Edit6, *Edit7;
    QPushButton *Button1, *Button2, *Button3, *Button4;
    PictureBox* obrazek;
    QAction* Oprogramu1;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLineEdit* fieldFor(Field field) const;
    EntryTexts entryTexts() const;
    void setLimitsReadOnly(bool readOnly);

    TForm2* about_ = nullptr;
};

}  // namespace lomivka
