// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the program comes up and goes down on the platform.

#include <memory>

#include <QApplication>

namespace lomivka {

// Sets the arithmetic unit as the engine needs it and, on Windows, the font engine (FreeType, so
// that what runs under Wine in our tests is what a Windows PC renders, unless the user chose a
// platform of their own); then creates the application object. Without a display it says so
// plainly and ends the program with status 1.
std::unique_ptr<QApplication> startApplication(int& argc, char** argv);

// Shows the program's first window as whoever started it asked: maximised or minimised where a
// Windows shortcut says so ("Run: Maximized"), normally otherwise.
void showAsStarted(QWidget* window);

// Ends the event loop when another program destroys the window, which would otherwise leave
// the process running with nothing to show.
void endWhenDestroyedByOthers(QWidget* window);

}  // namespace lomivka
