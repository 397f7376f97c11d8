// Runs the tests inside a Qt application on the offscreen platform unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>

#include "engine/ExtendedUnit.h"

int main(int argc, char** argv) {
    lomivka::setX87ControlWord(lomivka::kExtendedControlWord);  // as the program does at start-up
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
