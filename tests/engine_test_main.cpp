// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the engine tests with the arithmetic unit set as the program sets it at start-up.
#include <gtest/gtest.h>

#include "engine/ExtendedUnit.h"

int main(int argc, char** argv) {
    lomivka::setX87ControlWord(lomivka::kExtendedControlWord);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
