// SPDX-License-Identifier: GPL-3.0-or-later
#include "PicturePrinting.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

#include "CaptionChoice.h"
#include "platform/PrintService.h"
#include "platform/Command.h"
#include "platform/MessageBoxes.h"

namespace lomivka {

namespace {

// How long Tisk… waits for the print service to list its printers before saying it is silent.
constexpr std::chrono::seconds kPrintServicePatience{5};

}  // namespace

void PicturePrinting::print() {
    if (askingPrintService_ || !picture_.showsDrawing()) return;
    // Set before asking, so a second command during the wait returns above; otherwise the service
    // would be asked twice and a second override cursor pushed.
    askingPrintService_ = true;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    askPrintService(window_, kPrintServicePatience, [this](PrintService service) {
        // The flag and the cursor are undone before any dialog opens and for either answer, since
        // Qt stacks override cursors and each one set needs its own restore.
        askingPrintService_ = false;
        QApplication::restoreOverrideCursor();
        if (service == PrintService::Silent)
            showMessage(QString::fromUtf8(texts::kPrintServiceSilent));
        else
            choosePrinterAndPrint();
    });
}

void PicturePrinting::choosePrinterAndPrint() {
    runCommand(
        [this] {
            if (!picture_.showsDrawing()) return;  // Mazání while the service was asked
            QPrinter printer(QPrinter::HighResolution);
            // Where the print dialog takes no tabs, the caption is asked for first, and declining
            // ends the print.
            if (!printDialogTakesTabs() && !askCaption(window_, caption_)) return;
            QPrintDialog dialog(&printer, window_);
            // Made on both paths, so that chosen() below has a tab to read whichever was taken.
            auto* captionTab = new CaptionChoice(caption_, &dialog);
            if (printDialogTakesTabs()) dialog.setOptionTabs({captionTab});
            if (dialog.exec() != QDialog::Accepted) return;
            caption_ = captionTab->chosen();
            // Read only after the dialog is accepted, because the dialog writes the user's colour
            // choice into the printer.
            const Ink ink = printer.colorMode() == QPrinter::GrayScale ? Ink::BlackAndWhite : Ink::Colour;
            PictureTexts texts = picture_.texts(ink);
            texts.caption = texts::pageCaption(picture_.scene(), caption_, ink);
            if (const auto failure = printPicture(printer, picture_.scene(), texts, ink))
                showMessage(texts::printFailed(failure->toFile));
        },
        [](FaultKind kind) { showError(texts::faultMessage(kind)); });
}

}  // namespace lomivka
