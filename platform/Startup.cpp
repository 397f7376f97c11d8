// SPDX-License-Identifier: GPL-3.0-or-later
#include "Startup.h"

#include <cstdio>
#include <cstdlib>

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

#include "Fonts.h"
#include "Translations.h"
#include "engine/ExtendedUnit.h"

#ifdef LOMIVKA_HAVE_XCB
#include <xcb/xproto.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>  // mingw's C++ library defines NOMINMAX already
#endif

namespace lomivka {

namespace {

QtMessageHandler gQtHandler = nullptr;

// Qt's only word on a missing display is an abort with advice to reinstall it.
void startupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        gQtHandler(type, context, message);
        return;
    }
    std::fprintf(stderr,
                 "Lomivka needs a graphical display and could not open one. Start it on a desktop, "
                 "or set DISPLAY (X11) or WAYLAND_DISPLAY.\n");
    std::fflush(stderr);
    std::_Exit(1);
}

#ifdef LOMIVKA_HAVE_XCB
// Lives as long as the window it watches; Qt takes the filter off the application when it goes.
class DestroyedWindowWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit DestroyedWindowWatch(QWidget* window) : QObject(window), window_(window) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !window_) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY) return false;
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        // Only the window in use now: one Qt itself replaced has another id by then.
        if (window_->internalWinId() == destroyed->window) QCoreApplication::exit(0);
        return false;
    }

private:
    QPointer<QWidget> window_;
};
#endif

}  // namespace

std::unique_ptr<QApplication> startApplication(int& argc, char** argv) {
    setX87ControlWord(kExtendedControlWord);
#ifdef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
    gQtHandler = qInstallMessageHandler(startupMessage);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(gQtHandler);
    loadQtTranslations(*app);
    QApplication::setFont(Fonts::ofApplication().form(11));  // the boxes too, not the system's guess
    return app;
}

void showAsStarted(QWidget* window) {
#ifdef Q_OS_WIN
    // The show state a shortcut or "start /max" hands the new process.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if (startup.dwFlags & STARTF_USESHOWWINDOW) {
        switch (startup.wShowWindow) {
            case SW_SHOWMAXIMIZED: window->showMaximized(); return;
            case SW_SHOWMINIMIZED:
            case SW_MINIMIZE:
            case SW_SHOWMINNOACTIVE: window->showMinimized(); return;
            default: break;
        }
    }
#endif
    window->show();
}

void endWhenDestroyedByOthers([[maybe_unused]] QWidget* window) {
#ifdef LOMIVKA_HAVE_XCB
    new DestroyedWindowWatch(window);
#endif
}

}  // namespace lomivka
