// SPDX-License-Identifier: GPL-3.0-or-later
#include "LessonRecovery.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "LessonFile.h"
#include "WholeFile.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace lomivka {

namespace {

constexpr char kLockSuffix[] = ".lock";

// Copy and lock differ only in the suffix, so findAbandoned() gets the base back from either with
// completeBaseName().
QString lessonPathOf(const QString& base) { return base + u'.' + QLatin1String(kLessonSuffix); }
QString lockPathOf(const QString& base) { return base + QLatin1String(kLockSuffix); }

}  // namespace

#ifdef Q_OS_WIN
// A handle opened with no sharing: no other process opens the file while it lives.
RunLock::RunLock(const QString& path) : path_(path) {
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A failed open gives INVALID_HANDLE_VALUE, which is not null; mapped to null, it lets held()
    // and the destructor test one value.
    handle_ = h == INVALID_HANDLE_VALUE ? nullptr : h;
}
RunLock::~RunLock() {
    if (!handle_) return;
    // Closed before the removal, unlike below: Windows does not delete a file that is open without
    // delete sharing.
    CloseHandle(handle_);
    QFile::remove(path_);
}
bool RunLock::held() const { return handle_ != nullptr; }
bool RunLock::endedAt(const QString& path) {
    // OPEN_ALWAYS creates a missing lock, so a copy without one counts as ended; the file made is
    // removed again.
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;  // its process holds it
    CloseHandle(h);
    QFile::remove(path);
    return true;
}
#else
// An exclusive flock on an open file: the kernel lets it go with the process.
RunLock::RunLock(const QString& path) : path_(path) {
    // O_CLOEXEC keeps the descriptor from programs started by this one, which could otherwise hold
    // the lock after its end.
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // LOCK_NB fails at once where a plain request would wait for the holder to end. The -1 then
    // keeps the destructor from removing the holder's file.
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}
RunLock::~RunLock() {
    if (fd_ < 0) return;
    QFile::remove(path_);  // before the lock goes, so nobody takes a file on its way out
    ::close(fd_);
}
bool RunLock::held() const { return fd_ >= 0; }
bool RunLock::endedAt(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ended = ::flock(fd, LOCK_EX | LOCK_NB) == 0;  // else its process holds it
    if (ended) QFile::remove(path);
    ::close(fd);
    return ended;
}
#endif

QString LessonRecovery::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/recovery");
}

LessonRecovery::LessonRecovery(QString folder) : folder_(std::move(folder)) {
    QDir().mkpath(folder_);
    // Process numbers are used again, so the time keeps a new run from taking the name of an ended
    // run's copy.
    base_ = QDir(folder_).filePath(QStringLiteral("run-%1-%2")
                                       .arg(QCoreApplication::applicationPid())
                                       .arg(QDateTime::currentMSecsSinceEpoch()));
    lock_ = std::make_unique<RunLock>(lockPathOf(base_));
}

// Runs before lock_ is destroyed, so the copy is gone before another run could find it unlocked.
LessonRecovery::~LessonRecovery() { QFile::remove(lessonPathOf(base_)); }

bool LessonRecovery::keep(const Lesson& lesson) {
    // One too large to open again leaves the last copy that was not.
    const std::optional<QByteArray> file = lessonFile(lesson);
    // Without the lock another run would take this copy for an abandoned one.
    if (!lock_->held() || !file) return false;
    return !writeWholeFile(lessonPathOf(base_), *file).has_value();
}

// Gathers the copies of all ended runs but takes the lesson from the newest that can be read and
// has drawings. If the newest of three is damaged, the second gives the lesson and files still
// names all three, for discard(). Locks of ended runs are removed on the way.
std::optional<LessonRecovery::Abandoned> LessonRecovery::findAbandoned() {
    const QFileInfoList copies = QDir(folder_).entryInfoList({QStringLiteral("*.") + QLatin1String(kLessonSuffix)}, QDir::Files,
                                                              QDir::Time);  // newest first
    std::optional<Abandoned> found;
    QStringList files;
    for (const QFileInfo& copy : copies) {
        const QString base = copy.absolutePath() + u'/' + copy.completeBaseName();
        if (base == base_) continue;
        if (!RunLock::endedAt(lockPathOf(base))) continue;  // its program still runs
        files << copy.absoluteFilePath();
        if (found) continue;
        LessonRead read = readLessonFile(copy.absoluteFilePath());
        if (auto* lesson = std::get_if<Lesson>(&read); lesson && !lesson->drawings.empty())
            found = Abandoned{std::move(*lesson), {}};
    }
    // Locks of runs killed before they kept anything.
    for (const QFileInfo& lock : QDir(folder_).entryInfoList({QStringLiteral("*") + QLatin1String(kLockSuffix)}, QDir::Files)) {
        const QString base = lock.absolutePath() + u'/' + lock.completeBaseName();
        // Where a copy exists, the loop above has dealt with its lock.
        if (base == base_ || QFileInfo::exists(lessonPathOf(base))) continue;
        // Called for its removal of the lock; one still held stays.
        RunLock::endedAt(lock.absoluteFilePath());
    }
    if (files.isEmpty()) return std::nullopt;
    // No copy gave a lesson, yet an empty one is returned so that the caller can discard the
    // files.
    if (!found) found = Abandoned{Lesson{}, {}};
    found->files = files;
    return found;
}

void LessonRecovery::discard(const Abandoned& abandoned) {
    for (const QString& file : abandoned.files) QFile::remove(file);
}

}  // namespace lomivka
