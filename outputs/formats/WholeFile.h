// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes a file whole or not at all: the bytes go to a temporary file in the same folder,
// written without a buffer (so a full disk fails the write itself, not a flush that the commit
// would not report), synced, and renamed over the old file only when all of them are there.
// A failure leaves the old file byte for byte and nothing beside it.

#include <optional>

#include <QByteArray>
#include <QString>

#include "WriteFailure.h"

namespace lomivka {

std::optional<WriteFailure> writeWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace lomivka
