// SPDX-License-Identifier: GPL-3.0-or-later
#include "WholeFile.h"

#include <QSaveFile>

namespace lomivka {

std::optional<WriteFailure> writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    const auto failed = [&] { return diagnoseWriteFailure(path, lastSystemError(), file.errorString()); };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return failed();
    if (file.write(bytes) != bytes.size()) {
        const WriteFailure why = failed();  // before the temporary file goes, which may change the code
        file.cancelWriting();
        return why;
    }
    if (!file.commit()) return failed();
    return std::nullopt;
}

}  // namespace lomivka
