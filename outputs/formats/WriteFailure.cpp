// SPDX-License-Identifier: GPL-3.0-or-later
#include "WriteFailure.h"

#include "platform/FileNames.h"

#include <cerrno>
#include <optional>
#include <utility>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace lomivka {

namespace {

#ifdef Q_OS_WIN
// Turns a failed write into a WriteProblem that can be told to the user. lastSystemError has to be
// called right after the failure, since a later system call may replace the code.
// diagnoseWriteFailure then looks at the path itself, next looks the code up in the table for the
// platform, and last asks about the medium and the permissions. What none of these explains stays
// Other, with the system's own text.
constexpr std::pair<int, WriteProblem> kSystemErrors[] = {
    {ERROR_FILE_NOT_FOUND, WriteProblem::NoFolder},       {ERROR_PATH_NOT_FOUND, WriteProblem::NoFolder},
    {ERROR_ACCESS_DENIED, WriteProblem::NoPermission},    {ERROR_WRITE_PROTECT, WriteProblem::ReadOnlyMedium},
    {ERROR_SHARING_VIOLATION, WriteProblem::FileInUse},   {ERROR_LOCK_VIOLATION, WriteProblem::FileInUse},
    {ERROR_USER_MAPPED_FILE, WriteProblem::FileInUse},    {ERROR_HANDLE_DISK_FULL, WriteProblem::DiskFull},
    {ERROR_DISK_FULL, WriteProblem::DiskFull},
    {ERROR_INVALID_NAME, WriteProblem::NameRefused},      {ERROR_BAD_PATHNAME, WriteProblem::NameRefused},
    {ERROR_DIRECTORY, WriteProblem::NameRefused},         {ERROR_FILENAME_EXCED_RANGE, WriteProblem::NameTooLong},
};
#else
// Different codes can mean the same to the user: a used-up quota (EDQUOT) and a file larger than
// is allowed (EFBIG) both count as a full disk.
constexpr std::pair<int, WriteProblem> kSystemErrors[] = {
    {ENOENT, WriteProblem::NoFolder},     {ENOTDIR, WriteProblem::NoFolder},
    {EACCES, WriteProblem::NoPermission}, {EPERM, WriteProblem::NoPermission},
    {EROFS, WriteProblem::ReadOnlyMedium}, {ENOSPC, WriteProblem::DiskFull},
    {EDQUOT, WriteProblem::DiskFull},     {EFBIG, WriteProblem::DiskFull},
    {ENAMETOOLONG, WriteProblem::NameTooLong}, {EINVAL, WriteProblem::NameRefused},
    {EILSEQ, WriteProblem::NameRefused},  {ETXTBSY, WriteProblem::FileInUse},
    {EBUSY, WriteProblem::FileInUse},
};
#endif

// A code that is not in the table, 0 among them, gives none, and the caller goes on to look at the
// path.
std::optional<WriteProblem> problemOfCode(int systemError) {
    for (const auto& [code, problem] : kSystemErrors)
        if (code == systemError) return problem;
    return std::nullopt;
}

// A plain file standing where the folder should be counts as a missing folder.
bool folderMissing(const QFileInfo& folder) { return !folder.exists() || !folder.isDir(); }

}  // namespace

bool refusedByWindows(const QString& name) {
    // A device name is refused alone or before a dot: "con.txt" and "LPT1" match, "console.txt"
    // and "COM10" do not. The other two parts catch a forbidden character anywhere and a dot or
    // space at the end.
    static const QRegularExpression refused(
        QStringLiteral(R"(^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\..*)?$|[<>:"|?*\x{0}-\x{1f}]|[. ]$)"),
        QRegularExpression::CaseInsensitiveOption);
    return refused.match(name).hasMatch();
}

int lastSystemError() {
#ifdef Q_OS_WIN
    return static_cast<int>(GetLastError());
#else
    return errno;
#endif
}

WriteFailure diagnoseWriteFailure(const QString& path, int systemError, const QString& systemText) {
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    WriteFailure failure{WriteProblem::Other, systemText.toStdString(), 0, false};
    const auto named = [&](WriteProblem problem) {
        failure.problem = problem;
        if (problem == WriteProblem::NameTooLong) {
            // The limit is looked up for the folder in question, and just for this problem; for
            // the others it stays 0.
            const NameLimit limit = nameLimitIn(folder.absoluteFilePath());
            failure.nameLimit = limit.length;
            failure.limitInBytes = limit.inBytes;
        }
        return failure;
    };
    // What the path shows for certain comes first: the system's code for a missing folder may
    // equally mean a name it refused.
    if (folderMissing(folder)) return named(WriteProblem::NoFolder);
    if (nameTooLong(folder.absoluteFilePath(), file.fileName())) return named(WriteProblem::NameTooLong);
#ifdef Q_OS_WIN
    if (refusedByWindows(file.fileName())) return named(WriteProblem::NameRefused);
#endif
    if (const auto problem = problemOfCode(systemError)) return named(*problem);
    if (QStorageInfo(folder.absoluteFilePath()).isReadOnly()) return named(WriteProblem::ReadOnlyMedium);
    // An existing file must be writable itself; a new one needs just a writable folder.
    if (!folder.isWritable() || (file.exists() && !file.isWritable())) return named(WriteProblem::NoPermission);
    return failure;
}

}  // namespace lomivka
