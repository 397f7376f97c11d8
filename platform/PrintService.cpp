// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintService.h"

#include <QElapsedTimer>
#include <QLibrary>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>

namespace lomivka {

namespace {

// libcups, which Qt's print support on Linux asks, so the same server, client.conf and
// CUPS_SERVER; loaded when needed, so it is no dependency of ours. Absent on Windows, whose
// dialog asks the local spooler.
struct CupsCalls {
    int (*getDests)(void** dests) = nullptr;
    void (*freeDests)(int count, void* dests) = nullptr;
    bool present() const { return getDests && freeDests; }
};

const CupsCalls& cups() {
    static const CupsCalls calls = [] {
        CupsCalls found;
#ifndef Q_OS_WIN
        QLibrary library(QStringLiteral("cups"), 2);  // never unloaded: a probe may outlive the window
        if (library.load()) {
            found.getDests = reinterpret_cast<decltype(found.getDests)>(library.resolve("cupsGetDests"));
            found.freeDests = reinterpret_cast<decltype(found.freeDests)>(library.resolve("cupsFreeDests"));
        }
#endif
        return found;
    }();
    return calls;
}

constexpr std::chrono::milliseconds kLookInterval{20};

}  // namespace

void askPrintService(QObject* context, std::chrono::milliseconds patience,
                     std::function<void(PrintService)> whenKnown) {
    const CupsCalls& calls = cups();
    if (!calls.present()) {
        QMetaObject::invokeMethod(context, [whenKnown] { whenKnown(PrintService::Answers); }, Qt::QueuedConnection);
        return;
    }
    auto answered = std::make_shared<std::atomic<bool>>(false);
    // Detached: a silent server can hold it longer than the program runs. It shares nothing
    // with the window but the flag.
    std::thread([calls, answered] {
        void* dests = nullptr;
        calls.freeDests(calls.getDests(&dests), dests);
        answered->store(true);
    }).detach();
    // The window's thread looks at the flag; the timer belongs to context, so it dies with it.
    auto* look = new QTimer(context);
    look->setInterval(kLookInterval);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(look, &QTimer::timeout, context, [look, answered, waited, patience, whenKnown] {
        const bool answers = answered->load();
        if (!answers && !waited.hasExpired(patience.count())) return;
        look->stop();
        look->deleteLater();
        whenKnown(answers ? PrintService::Answers : PrintService::Silent);
    });
    look->start();
}

}  // namespace lomivka
