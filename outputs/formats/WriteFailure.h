// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a file could not be written, in terms a user can act on; the words are the windows'.

#include <QString>

namespace lomivka {

// NotEncoded: the file's contents could not be made (a picture too large for its type, say),
// so nothing was written.
enum class WriteProblem { NoFolder, NoPermission, ReadOnlyMedium, DiskFull, NameTooLong, NameRefused, FileInUse, NotEncoded, Other };

struct WriteFailure {
    WriteProblem problem = WriteProblem::Other;
    QString systemText;  // the system's own words, for a problem we cannot name
    int nameLimit = 0;   // for NameTooLong: the longest name the file system takes
    bool limitInBytes = false;
};

// The code the system gave for the last failed call: errno, or GetLastError() on Windows.
int lastSystemError();

// The longest file name the folder's file system takes, and whether it is counted in bytes of
// UTF-8 (Unix) rather than characters (Windows).
struct NameLimit {
    int length;
    bool inBytes;
};
NameLimit nameLimitIn(const QString& folder);
bool nameTooLong(const QString& folder, const QString& fileName);

// Names Windows refuses whatever the file system: reserved device names, the characters
// < > : " | ? * and controls, and a trailing dot or space.
bool refusedByWindows(const QString& name);

// Names the problem from the system's code where it says, else from what can be seen of the
// path (a missing folder, a read-only medium, a name too long or refused, no write permission).
WriteFailure diagnoseWriteFailure(const QString& path, int systemError, const QString& systemText);

}  // namespace lomivka
