// SPDX-License-Identifier: GPL-3.0-or-later
// A failed save is explained by what went wrong: the path's state where it shows for certain,
// else the system's code.
#include <gtest/gtest.h>

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include "outputs/formats/PictureExport.h"
#include "outputs/formats/WriteFailure.h"
#include "support/SurfaceDrawing.h"

namespace lomivka {
namespace {

#ifndef Q_OS_WIN
TEST(WriteFailure, TheSystemsCodeNamesTheProblemWhenThePathLooksFine) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graf.png"));
    const struct {
        int code;
        WriteProblem problem;
    } cases[] = {
        {ENOSPC, WriteProblem::DiskFull},     {EDQUOT, WriteProblem::DiskFull},
        {EROFS, WriteProblem::ReadOnlyMedium}, {EACCES, WriteProblem::NoPermission},
        {ETXTBSY, WriteProblem::FileInUse},   {EINVAL, WriteProblem::NameRefused},
        {ENAMETOOLONG, WriteProblem::NameTooLong}, {0, WriteProblem::Other},
        {EIO, WriteProblem::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const WriteFailure failure = diagnoseWriteFailure(path, c.code, QStringLiteral("Input/output error"));
        EXPECT_EQ(failure.problem, c.problem);
        EXPECT_EQ(QString::fromStdString(failure.systemText), QStringLiteral("Input/output error"));
    }
    // A name too long comes with the limit it broke.
    const WriteFailure tooLong = diagnoseWriteFailure(path, ENAMETOOLONG, QString());
    EXPECT_EQ(tooLong.nameLimit, 255);
    EXPECT_TRUE(tooLong.limitInBytes);
}
#endif

// Real failures through the save itself, the encoder's too: the old file stays, no temporary
// file is left.
TEST(WriteFailure, FailedSavesSayWhy) {
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("graf.png"));
    {
        QFile old(kept);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    OffscreenPicture picture(QSize(665, 441), clBlack, 1.0);
    ASSERT_FALSE(picture.draw({"-2.5", "-5", "5", "-10", "10"}).has_value());
    const struct {
        QString path;
        WriteProblem problem;
    } cases[] = {
        {dir.filePath(QStringLiteral("chybí/graf.png")), WriteProblem::NoFolder},
        {kept + QStringLiteral("/graf.png"), WriteProblem::NoFolder},  // a file where a folder should be
        {dir.filePath(QString(256, u'a') + QStringLiteral(".png")), WriteProblem::NameTooLong},
        // 130 letters with diacritics: short enough for Windows, 260 bytes on Linux.
        {dir.filePath(QString(130, u'č') + QStringLiteral(".pdf")), WriteProblem::NameTooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
#ifdef Q_OS_WIN
        if (c.path.contains(u'č')) continue;
#endif
        const auto failure = savePicture(c.path, formatOfFile(c.path, PictureFormat::ScreenPng).value(), picture.content(), {});
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->problem, c.problem);
        if (c.problem == WriteProblem::NameTooLong) {
            EXPECT_EQ(failure->nameLimit, 255);
        }
    }
    // A picture the encoder refuses (PNG takes at most a million pixels a row) over the old file.
    const OffscreenPicture tooWide(QSize(1'000'001, 1), clBlack, 1.0);
    const auto notEncoded = savePicture(kept, PictureFormat::ScreenPng, tooWide.content(), {});
    ASSERT_TRUE(notEncoded.has_value());
    EXPECT_EQ(notEncoded->problem, WriteProblem::NotEncoded);
    // Printing to a file says why it could not start.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("chybí/tisk.pdf")));
    const auto printed = printPicture(printer, picture.content().scene(), {}, Ink::Colour);
    ASSERT_TRUE(printed.has_value() && printed->toFile.has_value());
    EXPECT_EQ(printed->toFile->problem, WriteProblem::NoFolder);

    QFile old(kept);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
}

TEST(WriteFailure, NamesWindowsRefuses) {
    const struct {
        const char* name;
        bool refused;
    } cases[] = {
        {"graf.png", false}, {"graf: a = 2.png", true}, {"a?.png", true},  {"CON", true},
        {"con.png", true},   {"COM1.pdf", true},        {"console.png", false}, {"graf.", true},
        {"graf ", true},     {"a<b>.svg", true},        {"tab\there.png", true}, {"Graf č. 2.png", false},
    };
    for (const auto& c : cases) EXPECT_EQ(refusedByWindows(QString::fromUtf8(c.name)), c.refused) << c.name;
}

}  // namespace
}  // namespace lomivka
