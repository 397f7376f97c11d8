// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's labels and entry fields at their designed places, with their designed
// names where tests or screen readers use them.

#include <QLabel>
#include <QLineEdit>

#include "MainWindow.h"

namespace lomivka {

using Controls = MainWindow::Controls;

// A control as designed: where the window keeps it, its designed name (only where tests or
// screen readers use it), geometry and text.
template <typename Control>
struct DesignedControl {
    Control* Controls::*member;
    const char* name;
    QRect geometry;
    const char* text;
};

// Makes a control of its designed name, geometry and text.
template <typename Control>
inline Control* createControl(Controls& controls, const DesignedControl<Control>& designed, QWidget* client) {
    auto* control = new Control(QString::fromUtf8(designed.text), client);
    if (designed.name) control->setObjectName(QLatin1String(designed.name));
    control->setGeometry(designed.geometry);
    controls.*designed.member = control;
    return control;
}

void createDesignedLabels(Controls& controls, QWidget* client);
// Each field named by its label, for screen readers.
void createDesignedFields(Controls& controls, QWidget* client);

}  // namespace lomivka
