// SPDX-License-Identifier: GPL-3.0-or-later
// The live curve: one step of a by a key (reading a, the curve at the picture's size, the
// overlay's repaint) in the window and in Promítání at 3840 × 2160 with ten drawings under it,
// and the sweep's frames in Promítání at 1920 × 1080, each drawn and painted, and run on its timer
// for its six seconds (the frames' intervals on the screen).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/CurveOverlay.h"
#include "platform/PictureBox.h"
#include "ui/ProjectionView.h"
#include "ui/LiveCurve.h"
#include "ui/MainWindow.h"

namespace lomivka {
namespace {

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A window with ten drawings, and Promítání open at the given size when it is not empty.
struct Classroom {
    explicit Classroom(QSize projection = {}) {
        form.show();
        for (int i = 0; i < 10; ++i) form.controls().drawButton->click();
        if (!projection.isEmpty()) {
            form.controls().projectAction->trigger();
            if (form.controls().projection) form.controls().projection->setGeometry(QRect(QPoint(0, 0), projection));
        }
        QApplication::processEvents();
    }
    ~Classroom() {
        if (form.controls().projection) form.controls().projection->close();
        form.liveCurve().stop();
    }
    // Up and Down in turn, sent as the keyboard sends them, each until the screen has painted it.
    void step(int i) {
        QKeyEvent key(QEvent::KeyPress, i % 2 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(form.controls().aField, &key);
        QApplication::processEvents();
    }
    MainWindow form;
};

void liveSteps(benchmark::State& state, QSize projection) {
    Classroom room(projection);
    int i = 0;
    for (auto _ : state) room.step(i++);
    if (!room.form.liveCurve().pictureOverlay()->showsCurve()) state.SkipWithError("no live curve shown");
}

void BM_LiveStepInTheWindow(benchmark::State& state) { liveSteps(state, {}); }
BENCHMARK(BM_LiveStepInTheWindow)->Unit(benchmark::kMillisecond);

void BM_LiveStepInProjection3840x2160(benchmark::State& state) { liveSteps(state, {3840, 2160}); }
BENCHMARK(BM_LiveStepInProjection3840x2160)->Unit(benchmark::kMillisecond);

// Every frame of a sweep at 60 per second, drawn and painted one after another: the most one
// takes, on the thread's CPU and on the clock.
void BM_SweepFramesInProjection1920x1080(benchmark::State& state) {
    Classroom room({1920, 1080});
    LiveCurve& live = room.form.liveCurve();
    double slowestCpu = 0, slowestWall = 0;
    for (auto _ : state) {
        live.startSweep();
        for (int frame = 0; frame < 360; ++frame) {
            QElapsedTimer wall;
            wall.start();
            const double cpu = threadSeconds();
            live.showSweepAt(frame / 60.0);
            QApplication::processEvents();
            slowestCpu = std::max(slowestCpu, threadSeconds() - cpu);
            slowestWall = std::max(slowestWall, static_cast<double>(wall.nsecsElapsed()) / 1e6);
        }
        live.stop();
    }
    state.counters["slowest_frame_cpu_ms"] = slowestCpu * 1e3;
    state.counters["slowest_frame_ms"] = slowestWall;
}
BENCHMARK(BM_SweepFramesInProjection1920x1080)->Unit(benchmark::kMillisecond)->Iterations(3);

// The sweep on its own timer for its whole six seconds: how many frames reached the screen
// and the longest interval between two of them.
class PaintClock final : public QObject {
public:
    std::vector<qint64> paints;
    QElapsedTimer clock;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) paints.push_back(clock.nsecsElapsed());
        return false;
    }
};

void BM_SweepRunInProjection1920x1080(benchmark::State& state) {
    Classroom room({1920, 1080});
    LiveCurve& live = room.form.liveCurve();
    PaintClock paints;
    if (!room.form.controls().projection) return state.SkipWithError("no projection");
    for (auto _ : state) {
        live.startSweep();
        room.form.controls().projection->findChild<CurveOverlay*>(QStringLiteral("liveCurve"))->installEventFilter(&paints);
        paints.paints.clear();
        paints.clock.start();
        if (!QTest::qWaitFor([&] { return !live.sweeping(); }, 10000)) state.SkipWithError("the sweep never ended");
    }
    qint64 longest = 0;
    for (std::size_t i = 1; i < paints.paints.size(); ++i) longest = std::max(longest, paints.paints[i] - paints.paints[i - 1]);
    state.counters["frames"] = static_cast<double>(paints.paints.size());
    state.counters["longest_interval_ms"] = static_cast<double>(longest) / 1e6;
}
BENCHMARK(BM_SweepRunInProjection1920x1080)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace lomivka
