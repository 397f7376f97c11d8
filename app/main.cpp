// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the application: the main window (which makes the About window when first asked for
// it); then opens the lesson file named on the command line, or offers back what a run that
// ended abnormally left.
#include <QSessionManager>
#include <QTimer>

#include "outputs/formats/LessonRecovery.h"
#include "platform/Startup.h"
#include "ui/MainWindow.h"

int main(int argc, char** argv) {
    const auto app = lomivka::startApplication(argc, argv);
    lomivka::LessonRecovery recovery;
    lomivka::MainWindow mainWindow;
    mainWindow.keepLessonsWith(&recovery);

    // Log-off and shut-down ask the same question; a refusal cancels them.
    QObject::connect(app.get(), &QGuiApplication::commitDataRequest, [&mainWindow](QSessionManager& manager) {
        if (!manager.allowsInteraction()) return;
        if (!mainWindow.confirmClose()) manager.cancel();
        manager.release();
    });

    lomivka::endWhenDestroyedByOthers(&mainWindow);
    lomivka::showAsStarted(&mainWindow);
    // Once the window shows, so that a box it opens stands over it.
    const QStringList arguments = QCoreApplication::arguments();
    QTimer::singleShot(0, &mainWindow, [&mainWindow, &arguments] {
        if (arguments.size() > 1)
            mainWindow.openLessonFile(arguments.at(1), false);
        else
            mainWindow.offerRecovery();
    });
    return app->exec();
}
