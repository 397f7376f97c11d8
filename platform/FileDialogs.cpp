// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileDialogs.h"

#include "FileNames.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace lomivka {

namespace {

// The file list's date column in the default locale, which the program sets to its own.
class LocalDates final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        constexpr int kDateColumn = 3;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || index.column() != kDateColumn || !files)
            return QIdentityProxyModel::data(index, role);
        return QLocale().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
    }
};

}  // namespace

void writeDatesInProgramLocale(QFileDialog& dialog) {
    if (!dialog.findChild<QFileSystemModel*>()) return;  // the system's dialog, in the system's words
    dialog.setProxyModel(new LocalDates(&dialog));
}

void explainNamesTooLong(QFileDialog& dialog, std::function<QString(const NameLimit&)> hint) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!name || !grid) return;  // the system's dialog, which explains itself
    auto* note = new QLabel(&dialog);
    note->setObjectName(QStringLiteral("nameTooLongNote"));
    note->setWordWrap(true);
    note->hide();
    grid->addWidget(note, grid->rowCount(), 0, 1, grid->columnCount());
    const auto update = [&dialog, name, note, hint = std::move(hint)] {
        // A typed name may hold a folder; only its last part is a file name, which gets the
        // default suffix when it has none.
        const QFileInfo typed(QDir(dialog.directory()).filePath(name->text()));
        const QString suffix = dialog.defaultSuffix();
        const QString saved =
            typed.suffix().isEmpty() && !suffix.isEmpty() ? typed.fileName() + u'.' + suffix : typed.fileName();
        const bool tooLong = nameTooLong(typed.absolutePath(), saved);
        if (tooLong) note->setText(hint(nameLimitIn(typed.absolutePath())));
        note->setVisible(tooLong);
    };
    QObject::connect(name, &QLineEdit::textChanged, note, update);
    QObject::connect(&dialog, &QFileDialog::directoryEntered, note, update);
    QObject::connect(&dialog, &QFileDialog::filterSelected, note, update);
    update();
}

}  // namespace lomivka
