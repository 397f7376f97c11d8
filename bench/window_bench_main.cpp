// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the benchmarks of the program's windows inside an application set up as the program sets
// itself up, on Qt's offscreen platform unless told otherwise.
#include <benchmark/benchmark.h>

#include <QtGlobal>

#include "platform/Startup.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto app = lomivka::startApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
