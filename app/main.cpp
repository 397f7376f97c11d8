// Starts the application: the main window first, then the hidden About window.
#include <QSessionManager>

#include "platform/Startup.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

int main(int argc, char** argv) {
    const auto app = lomivka::startApplication(argc, argv);
    lomivka::TForm1 form1;
    lomivka::TForm2 form2;
    form1.setAboutWindow(&form2);

    // Log-off and shut-down ask the same question; a refusal cancels them.
    QObject::connect(app.get(), &QGuiApplication::commitDataRequest, [&form1](QSessionManager& manager) {
        if (!manager.allowsInteraction()) return;
        if (!form1.FormCloseQuery()) manager.cancel();
        manager.release();
    });

    lomivka::endWhenDestroyedByOthers(&form1);
    form1.show();
    return app->exec();
}
