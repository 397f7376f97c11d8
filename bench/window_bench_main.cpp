// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the benchmarks of the program's windows inside an application set up as the program sets
// itself up, on Qt's offscreen platform unless told otherwise.
#include <benchmark/benchmark.h>

#include <QStandardPaths>
#include <QtGlobal>

#include "platform/Startup.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The copies a run keeps for after a crash go to Qt's test folders, never where the
    // installed program looks for them at its next start.
    QStandardPaths::setTestModeEnabled(true);
    const auto app = lomivka::startApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
