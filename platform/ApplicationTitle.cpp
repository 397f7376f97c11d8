// SPDX-License-Identifier: GPL-3.0-or-later
#include "ApplicationTitle.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace lomivka {

// Makes a title from the running program's path: "/opt/LOMIVKA.bin.exe" is cut to "LOMIVKA" and
// becomes "Lomivka"; the first character keeps its case.
QString applicationTitleFrom(const QString& executablePath) {
    const QString name = QFileInfo(executablePath).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString applicationTitle() { return applicationTitleFrom(QCoreApplication::applicationFilePath()); }

}  // namespace lomivka
