// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds sequences of commands through the real main window, as its buttons run them: texts
// typed into the five fields (any Unicode, up to the input's length, which the run bounds to
// 64 KiB), then Kreslení, Nové zadání and Mazání in any order. Every box a command opens is
// answered at once. Run once as designed and once with QT_SCALE_FACTOR for a scaled surface.
//
// Input: records separated by the byte 0xFF (never part of UTF-8). A record's first byte is
// 'a' to 'e' (the text of a, Xmin, Xmax, Ymin or Ymax follows, read as UTF-8), 'k' (Kreslení),
// 'n' (Nové zadání) or 'm' (Mazání); any other record is skipped.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/PictureBox.h"
#include "platform/Startup.h"
#include "ui/MainWindow.h"

namespace {

// Lives for the run: destroyed among the static objects at exit, it would outlive parts of Qt.
QApplication* gApp = nullptr;
lomivka::MainWindow* gForm = nullptr;

// Answers every box as soon as it shows, as a user pressing Enter would.
class BoxAnswerer final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
        return false;
    }
};

void check(bool condition) {
    if (!condition) std::abort();
}

void run(char command, std::string_view text) {
    lomivka::MainWindow& f = *gForm;
    const lomivka::MainWindow::Controls& ui = f.controls();
    QLineEdit* const fields[] = {ui.aField, ui.xMinField, ui.xMaxField, ui.yMinField, ui.yMaxField};
    switch (command) {
        case 'a': case 'b': case 'c': case 'd': case 'e':
            fields[command - 'a']->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
            break;
        case 'k': {
            const std::int32_t before = f.graphCounter().value();
            ui.drawButton->click();
            for (QLineEdit* e : fields) check(!e->isReadOnly());  // Kreslení always unlocks
            // Either nothing was drawn, or the counter moved on by one.
            check(f.graphCounter().value() == before ||
                  f.graphCounter().value() == static_cast<std::int32_t>(static_cast<std::uint32_t>(before) + 1u));
            break;
        }
        case 'n':
            ui.newEntryButton->click();
            check(ui.aField->text().isEmpty() && ui.xMinField->isReadOnly());
            break;
        case 'm':
            ui.eraseButton->click();
            check(f.graphCounter().value() == 0 && !ui.picture->isVisibleTo(&f));
            break;
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    gApp = lomivka::startApplication(*argc, *argv).release();
    gApp->installEventFilter(new BoxAnswerer);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh main window for every input: the state of a run starts anew.
    lomivka::MainWindow form;
    gForm = &form;
    form.show();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\xff');
        const std::string_view record = rest.substr(0, end);
        if (!record.empty()) run(record.front(), record.substr(1));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    gForm = nullptr;
    return 0;
}
