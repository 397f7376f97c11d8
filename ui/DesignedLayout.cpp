// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignedLayout.h"

#include "SpokenTexts.h"
#include "Texts.h"
#include "platform/AccessibleEntryField.h"
#include "platform/ColourConversion.h"
#include "platform/EntryField.h"
#include "platform/Fonts.h"

namespace lomivka {

namespace {

// Creates the main window's labels and fields from tables that pair a member of Controls with a
// rectangle (x, y, width, height) and a text. createDesignedLabels has to run before
// createDesignedFields, because the latter ends by tying each field to a label that must already
// exist. A new field needs a row in kFields and another in kFieldLabels.
constexpr int kTitleFontHeight = 16;

const DesignedControl<QLabel> kLabels[] = {
    {&Controls::title, nullptr, {208, 8, 229, 20}, texts::kTitle},
    {&Controls::symmetryHint, nullptr, {120, 32, 442, 13}, texts::kSymmetryHint},
    {&Controls::symmetryHintEnd, nullptr, {120, 48, 203, 13}, texts::kSymmetryHintEnd},
    {&Controls::aLabel, nullptr, {8, 74, 45, 13}, texts::kALabel},
    {&Controls::xMinLabel, nullptr, {8, 122, 23, 13}, texts::kXMinLabel},
    {&Controls::xMaxLabel, nullptr, {8, 153, 26, 13}, texts::kXMaxLabel},
    {&Controls::yMinLabel, nullptr, {8, 189, 23, 13}, texts::kYMinLabel},
    {&Controls::yMaxLabel, nullptr, {8, 221, 26, 13}, texts::kYMaxLabel},
};

// The design texts are numbers, not words; they start the fields off.
const DesignedControl<QLineEdit> kFields[] = {
    {&Controls::aField, "Edit1", {64, 72, 41, 21}, "-2.5"},
    {&Controls::xMinField, "Edit4", {64, 120, 41, 21}, "-5"},
    {&Controls::xMaxField, "Edit5", {64, 152, 41, 21}, "5"},
    {&Controls::yMinField, "Edit6", {64, 184, 41, 21}, "-10"},
    {&Controls::yMaxField, "Edit7", {64, 216, 41, 21}, "10"},
};

// Each field is named by its label, for screen readers.
const std::pair<QLabel* Controls::*, QLineEdit* Controls::*> kFieldLabels[] = {
    {&Controls::aLabel, &Controls::aField},       {&Controls::xMinLabel, &Controls::xMinField},
    {&Controls::xMaxLabel, &Controls::xMaxField}, {&Controls::yMinLabel, &Controls::yMinField},
    {&Controls::yMaxLabel, &Controls::yMaxField},
};

}  // namespace

void createDesignedLabels(Controls& controls, QWidget* client) {
    for (const auto& designed : kLabels) createControl(controls, designed, client);
    QLabel* title = controls.title;
    // Set before the loop below, which measures the title in this font.
    title->setFont(Fonts::ofApplication().form(kTitleFontHeight));
    // A label does not fill its background by default; without this the silver set below would not
    // show.
    title->setAutoFillBackground(true);
    QPalette colours = title->palette();
    colours.setColor(QPalette::Window, toQColor(clSilver));
    colours.setColor(QPalette::WindowText, toQColor(clRed));
    title->setPalette(colours);
    // Labels keep their designed size; one whose visible text the face in use cannot fit grows
    // rather than cut a word off.
    for (const auto& designed : kLabels) {
        QLabel* label = controls.*designed.member;
        // Blanks around the text do not count as cut off. expandedTo takes the larger of each
        // dimension, so nothing shrinks: a 23 by 13 label with a hint of 30 by 12 becomes 30 by
        // 13.
        if (label->fontMetrics().horizontalAdvance(label->text().trimmed()) > label->width())
            label->resize(label->size().expandedTo(label->sizeHint()));
    }
}

void createDesignedFields(Controls& controls, QWidget* client) {
    for (const auto& designed : kFields) {
        QLineEdit* field = createControl(controls, designed, client);
        makeEntryField(field);
        describeValueBy(field, texts::spokenFieldValue);
    }
    for (const auto& [label, field] : kFieldLabels) (controls.*label)->setBuddy(controls.*field);
}

}  // namespace lomivka
