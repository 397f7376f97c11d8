// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the application: the main window first, then the hidden About window.
#include <QSessionManager>

#include "platform/Startup.h"
#include "ui/AboutWindow.h"
#include "ui/MainWindow.h"

int main(int argc, char** argv) {
    const auto app = lomivka::startApplication(argc, argv);
    lomivka::MainWindow mainWindow;
    lomivka::AboutWindow aboutWindow;
    mainWindow.setAboutWindow(&aboutWindow);

    // Log-off and shut-down ask the same question; a refusal cancels them.
    QObject::connect(app.get(), &QGuiApplication::commitDataRequest, [&mainWindow](QSessionManager& manager) {
        if (!manager.allowsInteraction()) return;
        if (!mainWindow.confirmClose()) manager.cancel();
        manager.release();
    });

    lomivka::endWhenDestroyedByOthers(&mainWindow);
    lomivka::showAsStarted(&mainWindow);
    return app->exec();
}
