// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the system's print service answers, asked on a thread of its own. Qt's print dialog
// asks the service on the window's thread, and a print server that takes the connection and never
// answers holds the window for minutes (seen: two minutes only to list the printers).

#include <QObject>
#include <chrono>
#include <functional>

namespace lomivka {

enum class PrintService { Answers, Silent };

// Calls whenKnown once, in context's thread: Answers as soon as the service has listed its
// printers (at once where there is nothing to ask), Silent when it has not within `patience`.
// Nothing is called once context is gone.
void askPrintService(QObject* context, std::chrono::milliseconds patience,
                     std::function<void(PrintService)> whenKnown);

}  // namespace lomivka
