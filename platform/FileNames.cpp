// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileNames.h"

#include <QFile>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace lomivka {

// Checks a file name against its folder's limit, counted in bytes of the encoded name or in UTF-16
// units, as inBytes says.
NameLimit nameLimitIn(const QString& folder) {
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    return {255, false};  // NTFS and FAT take 255 UTF-16 units per name
#else
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    // pathconf gives -1 on failure or when there is no fixed limit; 255 then serves.
    return {limit > 0 ? static_cast<int>(limit) : 255, true};
#endif
}

bool nameTooLong(const QString& folder, const QString& fileName) {
    const NameLimit limit = nameLimitIn(folder);
    const qsizetype length = limit.inBytes ? QFile::encodeName(fileName).size() : fileName.size();
    // A name exactly at the limit still fits.
    return length > limit.length;
}

}  // namespace lomivka
