// Runs the tests inside a Qt application set up as the program sets itself up; on Linux on the
// offscreen platform unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/Startup.h"

int main(int argc, char** argv) {
#ifndef Q_OS_WIN  // under Wine the offscreen platform has no fonts; the program's own is used
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    lomivka::prepareApplication();  // as the program does at start-up
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
