// SPDX-License-Identifier: GPL-3.0-or-later
// What a user can paste: one unbroken megabyte into the About window's memo, and a megabyte
// long number into a field followed by Kreslení, each until the window has repainted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/Memo.h"
#include "platform/Startup.h"
#include "ui/AboutWindow.h"
#include "ui/MainWindow.h"

namespace lomivka {
namespace {

void BM_MemoPasteOneMegabyteLine(benchmark::State& state) {
    AboutWindow about;
    about.show();
    QGuiApplication::clipboard()->setText(QString(1 << 20, 'x'));
    for (auto _ : state) {
        about.helpText()->selectAll();
        about.helpText()->paste();
        about.helpText()->repaint();
    }
}
BENCHMARK(BM_MemoPasteOneMegabyteLine)->Unit(benchmark::kMillisecond);

void BM_FieldPasteOneMegabyteAndDraw(benchmark::State& state) {
    MainWindow form;
    form.show();
    // Leading blanks are skipped, so the whole text reads as -2.5.
    QGuiApplication::clipboard()->setText(QString((1 << 20) - 4, ' ') + "-2.5");
    for (auto _ : state) {
        form.controls().aField->selectAll();
        form.controls().aField->paste();
        QTest::mouseClick(form.controls().drawButton, Qt::LeftButton);
        form.repaint();
    }
}
BENCHMARK(BM_FieldPasteOneMegabyteAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lomivka

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto app = lomivka::startApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
