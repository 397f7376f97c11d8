// SPDX-License-Identifier: GPL-3.0-or-later
// What a user can paste: one unbroken megabyte into the About window's memo, and a megabyte
// long number into a field followed by Kreslení, each until the window has repainted. A lesson
// of a thousand drawings opened to its finished picture and saved, against Kreslení drawing them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "SurfaceDrawing.h"
#include "outputs/formats/LessonFile.h"
#include "platform/Memo.h"
#include "platform/PictureBox.h"
#include "ui/ProjectionView.h"
#include "ui/AboutWindow.h"
#include "ui/MainWindow.h"
#include "ui/Texts.h"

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

// Promítání from the key to the view's first frame, full screen on the main window's screen
// (run on a 4K screen to see the most it takes), with ten drawings.
void BM_ProjectionOpensToItsFirstFrame(benchmark::State& state) {
    MainWindow form;
    form.show();
    for (int i = 0; i < 10; ++i) QTest::mouseClick(form.controls().drawButton, Qt::LeftButton);
    QImage frame(form.screen()->size() * form.devicePixelRatioF(), QImage::Format_RGB32);
    for (auto _ : state) {
        form.controls().projectAction->trigger();
        form.controls().projection->render(&frame);
        state.PauseTiming();
        form.controls().projection->close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProjectionOpensToItsFirstFrame)->Unit(benchmark::kMillisecond);

// The view on a 4K screen with a hundred drawings (a = ±k/100): repainted whole, as when it is
// uncovered (Arg 0); drawn anew after Kreslení, one drawing more each time (Arg 1); its first
// frame, as when Promítání opens, with nothing kept from an earlier frame (Arg 2).
void BM_Projection4K100Drawings(benchmark::State& state) {
    OffscreenPicture content(QSize(665, 441), clBlack, 1.0);
    int drawings = 0;
    const auto drawOneMore = [&] {
        const int k = ++drawings;
        const EntryTexts t{std::to_string(k % 2 ? k / 100.0 : -k / 100.0), "-5", "5", "-10", "10"};
        content.session().draw(std::get<PlotInput>(validate(t)), t);
    };
    while (drawings < 100) drawOneMore();
    const auto figureFor = [&](QSizeF size) { return projectionFigure(content.scene(), texts::legendOf(content.scene()), size); };
    auto view = std::make_unique<ProjectionView>(figureFor, std::function<void()>{});
    view->setGeometry(0, 0, 3840, 2160);
    view->show();
    QImage screen(view->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        if (state.range(0) == 1) {
            state.PauseTiming();
            drawOneMore();
            state.ResumeTiming();
            view->refresh();
        } else if (state.range(0) == 2) {
            state.PauseTiming();
            view = std::make_unique<ProjectionView>(figureFor, std::function<void()>{});
            view->setGeometry(0, 0, 3840, 2160);
            state.ResumeTiming();
            view->show();
        }
        view->render(&screen);
    }
    state.counters["drawings"] = drawings;
}
BENCHMARK(BM_Projection4K100Drawings)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A thousand drawings, a = ±k/1000 over the design limits, each pressed with Kreslení and the
// picture repainted at the end: the work a lesson of them stands for.
constexpr int kLessonDrawings = 1000;
void drawThousand(MainWindow& form) {
    for (int k = 1; k <= kLessonDrawings; ++k) {
        form.controls().aField->setText(QString::number(k % 2 ? k / 1000.0 : -k / 1000.0));
        form.controls().drawButton->click();
    }
}

void BM_KresleniThousandDrawings(benchmark::State& state) {
    MainWindow form;
    form.show();
    for (auto _ : state) {
        state.PauseTiming();
        form.controls().eraseButton->click();
        form.controls().xMinField->setText("-5");
        form.controls().xMaxField->setText("5");
        form.controls().yMinField->setText("-10");
        form.controls().yMaxField->setText("10");
        state.ResumeTiming();
        drawThousand(form);
        form.controls().picture->repaint();
    }
}
BENCHMARK(BM_KresleniThousandDrawings)->Unit(benchmark::kMillisecond);

void BM_OpenLessonThousandDrawings(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kresba.lomivka");
    {
        MainWindow drawn;
        drawThousand(drawn);
        drawn.saveLessonFile(path);
    }
    MainWindow form;
    form.show();
    for (auto _ : state) {
        form.openLessonFile(path, false);
        form.controls().picture->repaint();
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_OpenLessonThousandDrawings)->Unit(benchmark::kMillisecond);

void BM_SaveLessonThousandDrawings(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kresba.lomivka");
    MainWindow form;
    drawThousand(form);
    for (auto _ : state) form.saveLessonFile(path);
}
BENCHMARK(BM_SaveLessonThousandDrawings)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lomivka
