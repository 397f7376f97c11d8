// SPDX-License-Identifier: GPL-3.0-or-later
#include "LessonRecovery.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "LessonFile.h"

namespace lomivka {

namespace {

// Keeps a recovery copy of this run's lesson and finds copies left by runs that did not end
// normally. Each run holds a lock beside its copy: keep writes the copy, the destructor removes
// it, and a copy whose lock can be taken counts as abandoned. findAbandoned returns one lesson
// with the list of abandoned copies, which stay on disk until that result is handed to discard.
constexpr char kLockSuffix[] = ".lock";

QString lessonPathOf(const QString& base) { return base + u'.' + QLatin1String(kLessonSuffix); }
QString lockPathOf(const QString& base) { return base + QLatin1String(kLockSuffix); }

}  // namespace

QString LessonRecovery::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/recovery");
}

LessonRecovery::LessonRecovery(QString folder) : folder_(std::move(folder)) {
    QDir().mkpath(folder_);
    // The system reuses process ids, so the time in milliseconds keeps a later run with the same
    // id from taking over an old copy's name.
    base_ = QDir(folder_).filePath(QStringLiteral("run-%1-%2")
                                       .arg(QCoreApplication::applicationPid())
                                       .arg(QDateTime::currentMSecsSinceEpoch()));
    lock_ = std::make_unique<QLockFile>(lockPathOf(base_));
    lock_->setStaleLockTime(0);  // a running program's lock never goes stale by age
    // Does not wait; a failure shows later, when keep finds the lock not held and returns false.
    lock_->tryLock(0);
}

LessonRecovery::~LessonRecovery() {
    // The copy goes before the lock, or another run could find it unlocked in between and take it
    // for abandoned.
    QFile::remove(lessonPathOf(base_));
    lock_->unlock();
}

bool LessonRecovery::keep(const Lesson& lesson) {
    // One too large to open again leaves the last copy that was not.
    const std::optional<QByteArray> file = lessonFile(lesson);
    // Without the lock held, another run would take the copy for abandoned while this one still
    // runs.
    if (!lock_->isLocked() || !file) return false;
    return !writeLessonFile(lessonPathOf(base_), *file).has_value();
}

std::optional<LessonRecovery::Abandoned> LessonRecovery::findAbandoned() {
    const QFileInfoList copies = QDir(folder_).entryInfoList({QStringLiteral("*.") + QLatin1String(kLessonSuffix)}, QDir::Files,
                                                              QDir::Time);  // newest first
    std::optional<Abandoned> found;
    QStringList files;
    for (const QFileInfo& copy : copies) {
        const QString base = copy.absolutePath() + u'/' + copy.completeBaseName();
        if (base == base_) continue;
        QLockFile owner(lockPathOf(base));
        owner.setStaleLockTime(0);
        // Age is ruled out, but QLockFile still takes over a lock whose process is gone, which is
        // how a killed run's copy is recognised.
        if (!owner.tryLock(0)) continue;  // its program still runs
        owner.unlock();
        files << copy.absoluteFilePath();
        // The newest copy that can be read and has drawings is the one offered; older ones are
        // just listed, so that discard removes them too.
        if (found) continue;
        LessonRead read = readLessonFile(copy.absoluteFilePath());
        if (auto* lesson = std::get_if<Lesson>(&read); lesson && !lesson->drawings.empty())
            found = Abandoned{std::move(*lesson), {}};
    }
    // Locks of runs killed before they kept anything.
    for (const QFileInfo& lock : QDir(folder_).entryInfoList({QStringLiteral("*") + QLatin1String(kLockSuffix)}, QDir::Files)) {
        const QString base = lock.absolutePath() + u'/' + lock.completeBaseName();
        if (base == base_ || QFileInfo::exists(lessonPathOf(base))) continue;
        QLockFile owner(lock.absoluteFilePath());
        owner.setStaleLockTime(0);
        // Unlocking deletes the lock file, so taking and releasing a dead run's lock clears it
        // away.
        if (owner.tryLock(0)) owner.unlock();
    }
    if (files.isEmpty()) return std::nullopt;
    // Copies were found but none could be used: an empty lesson carries their list, so the caller
    // can still discard them.
    if (!found) found = Abandoned{Lesson{}, {}};
    found->files = files;
    return found;
}

void LessonRecovery::discard(const Abandoned& abandoned) {
    for (const QString& file : abandoned.files) QFile::remove(file);
}

}  // namespace lomivka
