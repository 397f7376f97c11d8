// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tisk…: asks the print service first, off the window's thread, so a silent one cannot freeze
// the window behind the print dialog; then the print dialog with the caption's tab, and the
// scene with its legend and the caption chosen, in black and white for a greyscale printer.

#include <functional>

#include "Texts.h"
#include "outputs/formats/PictureExport.h"

class QWidget;

namespace lomivka {

class PicturePrinting {
public:
    // showsDrawing: whether there is still a picture to print; texts: what a page says in the
    // ink (the caption is the print's own).
    struct Picture {
        std::function<bool()> showsDrawing;
        std::function<const Scene&()> scene;
        std::function<PictureTexts(Ink)> texts;
    };
    PicturePrinting(QWidget* window, Picture picture) : window_(window), picture_(std::move(picture)) {}

    void print();

private:
    void choosePrinterAndPrint();

    QWidget* window_;
    Picture picture_;
    bool askingPrintService_ = false;
    // What goes under a printed picture: the teacher's choice holds for the run.
    texts::Caption caption_ = texts::kDefaultCaption;
};

}  // namespace lomivka
