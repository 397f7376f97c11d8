// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the window's lesson on disk while the program runs, so that a run that ends without the
// quit question (a crash, a kill, a power cut) loses nothing: the next start finds the copies
// whose program no longer runs and offers them back. Each run keeps its own copy beside a lock
// that lives as long as the run, so two programs running at once never take each other's.

#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include "engine/Lesson.h"

namespace lomivka {

// A lock the system holds for a run while its process lives, whatever its process number: it
// ends with the process however that ends, and a later process that happens to get the same
// number (after a restart, or under Wine after its server) never takes it for alive.
class RunLock {
public:
    explicit RunLock(const QString& path);
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;
    bool held() const;
    // Whether the run that locked the path has ended (or none did); its lock file goes if so.
    static bool endedAt(const QString& path);

private:
    QString path_;
#ifdef Q_OS_WIN
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

class LessonRecovery {
public:
    // In the user's own data folder unless another is given.
    explicit LessonRecovery(QString folder = defaultFolder());
    // The run ended normally: its copy goes.
    ~LessonRecovery();
    LessonRecovery(const LessonRecovery&) = delete;
    LessonRecovery& operator=(const LessonRecovery&) = delete;

    static QString defaultFolder();
    const QString& folder() const { return folder_; }

    // Replaces this run's copy whole, or leaves the last one (also when the lesson has grown
    // past what a file takes); false when it could not.
    bool keep(const Lesson& lesson);

    // The newest lesson with a drawing that a run which ended abnormally left, with every such
    // run's files; none while those runs still run.
    struct Abandoned {
        Lesson lesson;
        QStringList files;
    };
    std::optional<Abandoned> findAbandoned();
    // Removes what findAbandoned found, once the lesson was brought back or declined.
    void discard(const Abandoned& abandoned);

private:
    QString folder_;
    QString base_;  // this run's files, without their suffix
    std::unique_ptr<RunLock> lock_;
    bool kept_ = false;
};

}  // namespace lomivka
