// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileChoices.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "Texts.h"
#include "platform/FileDialogs.h"
#include "outputs/formats/LessonFile.h"

namespace lomivka {

namespace {

// Where a file dialog starts the first time: the user's folder of that kind, or home.
QString existingFolder(QStandardPaths::StandardLocation kind) {
    const QString folder = QStandardPaths::writableLocation(kind);
    // writableLocation can name a folder that was never created, so its existence is checked too.
    return folder.isEmpty() || !QDir(folder).exists() ? QDir::homePath() : folder;
}

// The chosen file, and its folder kept for the next dialog of the kind.
std::optional<QString> chosenFile(QFileDialog& dialog, QString& folder) {
    writeDatesInProgramLocale(dialog);
    // A cancelled dialog leaves folder as it was, so the next one starts where this one did.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    folder = QFileInfo(path).absolutePath();
    return path;
}

void startIn(QString& folder, QStandardPaths::StandardLocation kind) {
    // Only an empty folder is filled in, so one kept from an earlier choice wins over the standard
    // place.
    if (folder.isEmpty()) folder = existingFolder(kind);
}

}  // namespace

std::optional<FileChoices::PictureChoice> FileChoices::pictureToSave(QWidget* parent) {
    startIn(pictureFolder_, QStandardPaths::PicturesLocation);
    QStringList filters;
    // The filters follow the order of kPictureFormats, so a filter's index is also its format's
    // index.
    for (const PictureFormat format : kPictureFormats) filters << texts::saveFilter(format);
    const auto formatOf = [&filters](const QString& filter) {
        // indexOf gives -1 for a text not in the list; the clamp turns that into 0, the first
        // format.
        const qsizetype chosen = std::clamp<qsizetype>(filters.indexOf(filter), 0, std::ssize(kPictureFormats) - 1);
        return kPictureFormats[static_cast<std::size_t>(chosen)];
    };
    QFileDialog dialog(parent, QString::fromUtf8(texts::kSaveCaption), pictureFolder_, filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffixOf(PictureFormat::ScreenPng));
    dialog.selectFile(QString::fromUtf8(texts::kDefaultFileName));
    // The lambda refers to locals of this function, which works because the dialog is declared
    // after them and so destroyed before them.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &formatOf](const QString& filter) { dialog.setDefaultSuffix(suffixOf(formatOf(filter))); });
    explainNamesTooLong(dialog, texts::nameTooLongHint);  // after the suffix follows the file type
    std::optional<QString> path = chosenFile(dialog, pictureFolder_);
    if (!path) return std::nullopt;
    const PictureFormat chosen = formatOf(dialog.selectedNameFilter());
    // A suffix that names one of the picture formats outranks the selected filter.
    const std::optional<PictureFormat> named = formatOfFile(*path, chosen);
    // The suffix is added, not swapped: a name such as graf.txt, if its suffix is not one of the
    // formats, keeps its .txt and gets the chosen type's suffix after it.
    if (!named) *path += u'.' + suffixOf(chosen);
    return PictureChoice{*path, named.value_or(chosen)};
}

// Shares lessonFolder_ with lessonToOpen, so each starts where the other ended.
std::optional<QString> FileChoices::lessonToSave(QWidget* parent) {
    startIn(lessonFolder_, QStandardPaths::DocumentsLocation);
    QFileDialog dialog(parent, QString::fromUtf8(texts::kSaveLessonCaption), lessonFolder_,
                       QString::fromUtf8(texts::kLessonFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QLatin1String(kLessonSuffix));
    dialog.selectFile(QString::fromUtf8(texts::kDefaultLessonName));
    explainNamesTooLong(dialog, texts::nameTooLongHint);
    return chosenFile(dialog, lessonFolder_);
}

std::optional<QString> FileChoices::lessonToOpen(QWidget* parent) {
    startIn(lessonFolder_, QStandardPaths::DocumentsLocation);
    QFileDialog dialog(parent, QString::fromUtf8(texts::kOpenLessonCaption), lessonFolder_,
                       texts::openFilters().join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Limits the choice to a single file that exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog, lessonFolder_);
}

}  // namespace lomivka
