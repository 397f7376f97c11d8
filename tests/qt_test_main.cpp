// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the tests inside a Qt application set up as the program sets itself up; on Linux on the
// offscreen platform unless told otherwise.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/Startup.h"

int main(int argc, char** argv) {
#ifndef Q_OS_WIN  // under Wine the offscreen platform has no fonts; the program's own is used
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // No sound service but the one a test sets up: the tests must not play on the desktop's.
    if (qEnvironmentVariableIsEmpty("LOMIVKA_PULSE_TEST")) qputenv("PULSE_SERVER", "unix:/nonexistent/lomivka-tests");
    // Nor the machine's printers: a print service that is a socket that does not exist.
    qputenv("CUPS_SERVER", "/nonexistent/lomivka-tests");
#endif
#ifdef Q_OS_WIN
    // Qt's own file dialog, which the tests can drive; the program uses the system's.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
#endif
    const auto app = lomivka::startApplication(argc, argv);  // as the program does
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
