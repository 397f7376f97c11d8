// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file dialogs of the picture's menu: where to save a picture and in which type, where to
// save a lesson, which lesson to open. Each starts where the last of its kind ended, while the
// program runs.

#include <optional>

#include <QString>

#include "outputs/formats/PictureExport.h"

class QWidget;

namespace lomivka {

class FileChoices {
public:
    struct PictureChoice {
        QString path;
        PictureFormat format;
    };
    // The name's suffix decides the type; a name without one of ours takes the chosen type's.
    std::optional<PictureChoice> pictureToSave(QWidget* parent);
    std::optional<QString> lessonToSave(QWidget* parent);
    // A lesson file, or a picture that carries one.
    std::optional<QString> lessonToOpen(QWidget* parent);

private:
    QString pictureFolder_;
    QString lessonFolder_;
};

}  // namespace lomivka
