// SPDX-License-Identifier: GPL-3.0-or-later
#include "CaptionChoice.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace lomivka {

// Shows the captions as radio buttons whose group ids are the values of texts::Caption, so a
// choice converts to and from the enumeration by a plain cast. askCaption puts this widget in a
// modal dialog and reads chosen() only after OK.
CaptionChoice::CaptionChoice(texts::Caption current, QWidget* parent) : QWidget(parent), choices_(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("captionChoice"));
    setWindowTitle(QString::fromUtf8(texts::kCaptionTab));  // the tab's name
    auto* layout = new QVBoxLayout(this);
    auto* question = new QLabel(QString::fromUtf8(texts::kCaptionQuestion), this);
    layout->addWidget(question);
    int id = 0;
    for (const char* text : texts::kCaptionChoices) {
        auto* choice = new QRadioButton(QString::fromUtf8(text), this);
        // The id is the text's place in kCaptionChoices, so that list must keep the order of
        // texts::Caption, counted from 0.
        choices_->addButton(choice, id);
        choice->setChecked(id == static_cast<int>(current));
        layout->addWidget(choice);
        ++id;
    }
    question->setBuddy(choices_->button(static_cast<int>(current)));
    // The keyboard starts on the choice that holds, not on the first.
    setFocusProxy(choices_->button(static_cast<int>(current)));
    layout->addStretch();
}

// The group is exclusive, so once a button is checked, one stays checked. With none checked,
// checkedId() would be -1.
texts::Caption CaptionChoice::chosen() const { return static_cast<texts::Caption>(choices_->checkedId()); }

bool askCaption(QWidget* parent, texts::Caption& caption) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QString::fromUtf8(texts::kCaptionDialogCaption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* choice = new CaptionChoice(caption, &dialog);
    layout->addWidget(choice);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Reaches the checked radio button through the focus proxy set in the constructor.
    choice->setFocus();
    if (dialog.exec() != QDialog::Accepted) return false;
    caption = choice->chosen();
    return true;
}

}  // namespace lomivka
