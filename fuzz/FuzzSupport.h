// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzzers share: boxes answered as a user pressing Enter would, and a failed check
// that ends the run where libFuzzer records the input.

#include <QMessageBox>
#include <QTimer>
#include <cstdlib>

namespace lomivka::fuzz {

// Install on the application: every box is answered as soon as it shows.
class BoxAnswerer final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
        return false;
    }
};

inline void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace lomivka::fuzz
