// SPDX-License-Identifier: GPL-3.0-or-later
// Lesson files and the lessons inside saved pictures: what is written reads back the same, and
// every kind of bad file is refused with its reason.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

#include "SurfaceDrawing.h"
#include "outputs/formats/LessonFile.h"
#include "outputs/formats/LessonRecovery.h"
#include "outputs/formats/PictureExport.h"
#include "outputs/formats/WholeFile.h"

namespace lomivka {
namespace {

// A lesson full of awkward but valid values: odd spellings of numbers, negative and extreme
// counters, an empty field, quotes, a backslash, letters outside ASCII and very long texts. The
// refusal cases below search its JSON for these exact texts, so a value changed here has to be
// changed there too.
Lesson sampleLesson() {
    Lesson l;
    l.labelColour = Colour{1, 2, 3};
    l.widePen = true;
    l.drawings = {{{"-2.5", "-5", "5", "-10", "10"}, 0},
                  {{"  0.1", "-1e1", "+10", "-0.5e1", "5.0"}, 2},
                  {{"1e17", "-5", "5", "-10", "10"}, -7},  // cut short by a fault when drawn
                  {{std::string(300, '3'), "-5", "5", "-10", "10"}, 2147483647}};
    // The smallest 32-bit int, written as a subtraction because the literal 2147483648 does not
    // fit an int.
    l.counter = -2147483647 - 1;
    l.fields = {"", "čtyři \"x\"\\", "5", "-10", std::string(32767, '9')};
    l.limitsLocked = true;
    return l;
}

// Reports differences through googletest instead of returning a result. An ASSERT in here leaves
// this helper but not the test that called it.
void expectSame(const Lesson& a, const Lesson& b) {
    EXPECT_EQ(a.labelColour, b.labelColour);
    EXPECT_EQ(a.widePen, b.widePen);
    // Must be an ASSERT: with unequal counts the loop below would index past the end of b.
    ASSERT_EQ(a.drawings.size(), b.drawings.size());
    for (std::size_t i = 0; i < a.drawings.size(); ++i) {
        const EntryTexts &x = a.drawings[i].texts, &y = b.drawings[i].texts;
        EXPECT_TRUE(x.a == y.a && x.xMin == y.xMin && x.xMax == y.xMax && x.yMin == y.yMin && x.yMax == y.yMax) << i;
        EXPECT_EQ(a.drawings[i].counter, b.drawings[i].counter);
    }
    EXPECT_EQ(a.counter, b.counter);
    EXPECT_EQ(a.fields.a, b.fields.a);
    EXPECT_EQ(a.fields.xMin, b.fields.xMin);
    EXPECT_EQ(a.fields.yMax, b.fields.yMax);
    EXPECT_EQ(a.limitsLocked, b.limitsLocked);
}

TEST(LessonFile, ReadsBackWhatItWroteAsTyped) {
    const Lesson lesson = sampleLesson();
    const QByteArray json = lessonJson(lesson);
    EXPECT_TRUE(json.contains("\"format\": \"lomivka-kresba\"")) << json.left(200).toStdString();
    EXPECT_TRUE(json.contains("\"a\": \"  0.1\""));  // as typed, not re-formatted
    const LessonRead read = readLesson(json);
    // The message after << is evaluated only when the check fails, which is when the variant holds
    // a LessonReadFailure; otherwise this std::get would throw.
    ASSERT_TRUE(std::holds_alternative<Lesson>(read)) << int(std::get<LessonReadFailure>(read).problem);
    expectSame(lesson, std::get<Lesson>(read));
}

// Damages a good lesson at one point. QByteArray::replace() changes all occurrences and does
// nothing when there is none; a search text that no longer matches therefore leaves the lesson
// valid, and the case fails because it is not refused. The search texts depend on the spacing that
// lessonJson() writes.
QByteArray withMember(const QByteArray& json, const char* from, const char* to) {
    QByteArray changed = json;
    return changed.replace(from, to);
}

// Builds balanced brackets, for example "[[[]]]" for a depth of 3, so that depth is the one
// unusual thing about the input.
QByteArray nested(int depth) { return QByteArray(depth, '[') + QByteArray(depth, ']'); }

// Goes through lessonJson(), which writes any number of drawings, because lessonFile() would
// refuse to produce a lesson above the limit.
QByteArray drawings(std::size_t count) {
    Lesson many;
    many.drawings.assign(count, {{"1", "-5", "5", "-10", "10"}, 0});
    return lessonJson(many);
}

// A genuine PNG that carries no lesson; the size and content of the image do not matter.
QByteArray pngWithout() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage(4, 4, QImage::Format_RGB32).save(&buffer, "PNG");
    return bytes;
}

TEST(LessonFile, RefusesBadInputWithItsReason) {
    const QByteArray good = lessonJson(sampleLesson());
    // NotALesson is for input that never shows itself to be a lesson, Damaged for a lesson that
    // breaks further on: the same 100,000 brackets give the first on their own and the second
    // inside a good lesson. InvalidDrawing means that the structure is sound but a drawing's
    // values are not acceptable. The nested entities would grow tenfold at each level, from 10
    // characters to 100,000 in the lesson element.
    const struct {
        const char* what;
        QByteArray bytes;
        LessonProblem problem;
    } cases[] = {
        {"nothing", "", LessonProblem::Empty},
        {"blanks", " \n\t ", LessonProblem::Empty},
        {"truncated", good.left(good.size() / 2), LessonProblem::Damaged},
        {"an array", "[1, 2]", LessonProblem::NotALesson},
        {"another program's JSON", "{\"format\": \"other\", \"version\": 1}", LessonProblem::NotALesson},
        {"text", "Hello", LessonProblem::NotALesson},
        {"binary", QByteArray("\x00\x01\x02\xff", 4), LessonProblem::NotALesson},
        {"a newer version", withMember(good, "\"version\": 1", "\"version\": 2"), LessonProblem::NewerVersion},
        {"a version as text", withMember(good, "\"version\": 1", "\"version\": \"1\""), LessonProblem::Damaged},
        {"a counter past 32 bits", withMember(good, "-2147483648", "-2147483649"), LessonProblem::Damaged},
        {"a fractional counter", withMember(good, "2147483647", "1.5"), LessonProblem::Damaged},
        {"a text that is a number", withMember(good, "\"a\": \"-2.5\"", "\"a\": -2.5"), LessonProblem::Damaged},
        {"a missing text", withMember(good, "\"xMax\": \"+10\",", ""), LessonProblem::Damaged},
        {"a colour that is no colour", withMember(good, "#010203", "#01020g"), LessonProblem::Damaged},
        {"a field of two lines", withMember(good, "\"xMin\": \"čtyři", "\"xMin\": \"\\nčtyři"), LessonProblem::Damaged},
        {"invalid UTF-8", withMember(good, "čtyři", "\xc3\x28 \xff"), LessonProblem::Damaged},
        {"nested 100,000 deep", nested(100000), LessonProblem::NotALesson},
        {"nested inside a lesson", withMember(good, "\"fields\"", ("\"deep\": " + nested(100000) + ", \"fields\"").constData()), LessonProblem::Damaged},
        {"too many drawings", drawings(kMaxLessonDrawings + 1), LessonProblem::TooManyDrawings},
        {"a value Kreslení rejects", withMember(good, "\"a\": \"-2.5\"", "\"a\": \"0\""), LessonProblem::InvalidDrawing},
        {"limits that do not match", withMember(good, "\"xMax\": \"+10\"", "\"xMax\": \"11\""), LessonProblem::InvalidDrawing},
        {"a value that overflows as it is read", withMember(good, "\"a\": \"-2.5\"", "\"a\": \"1e5000\""), LessonProblem::InvalidDrawing},
        {"a PNG from elsewhere", pngWithout(), LessonProblem::PictureWithout},
        {"an SVG from elsewhere", "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"/>", LessonProblem::PictureWithout},
        {"an SVG with an entity bomb", "<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]><svg><lesson xmlns=\"urn:x-lomivka:kresba\">&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;</lesson></svg>", LessonProblem::Damaged},
        {"an SVG naming an outside file", "<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><svg><lesson xmlns=\"urn:x-lomivka:kresba\">&x;</lesson></svg>", LessonProblem::Damaged},
        {"a PDF from elsewhere", "%PDF-1.4\n1 0 obj\n<<>>\nendobj\n%%EOF\n", LessonProblem::PictureWithout},
        {"a PDF with its lesson cut off", "%PDF-1.4\n<lomivka:lesson xmlns:lomivka=\"urn:x-lomivka:kresba\">eyJmb3Jt", LessonProblem::Damaged},
        {"a PDF with a lesson not in base64", QByteArray("%PDF-1.4\n") + xmpLessonElement("x").replace("eA==", "*!*"), LessonProblem::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LessonRead read = readLesson(c.bytes);
        ASSERT_TRUE(std::holds_alternative<LessonReadFailure>(read));
        // The enumerators are compared as int so that a failure prints readable numbers.
        EXPECT_EQ(int(std::get<LessonReadFailure>(read).problem), int(c.problem));
    }
    // What would be refused is never written.
    Lesson many;
    // One drawing above the limit is refused, and after the pop_back exactly the limit is
    // accepted, which pins the boundary from both sides.
    many.drawings.assign(kMaxLessonDrawings + 1, {{"1", "-5", "5", "-10", "10"}, 0});
    EXPECT_FALSE(lessonFile(many).has_value());
    many.drawings.pop_back();
    EXPECT_TRUE(lessonFile(many).has_value());
    // A field's text as long as a reader takes (blanks before the number), and one longer.
    Lesson longText;
    // Blanks up to one short of the limit plus the digit "1" give a text of exactly
    // kMaxLessonTextLength characters that is still a valid number.
    longText.drawings.push_back({{std::string(kMaxLessonTextLength - 1, ' ') + "1", "-5", "5", "-10", "10"}, 0});
    const std::optional<QByteArray> longest = lessonFile(longText);
    ASSERT_TRUE(longest.has_value());
    EXPECT_TRUE(std::holds_alternative<Lesson>(readLesson(*longest)));
    // The limit applies to the entry fields as well as to the texts of the drawings.
    longText.fields.xMin = std::string(kMaxLessonTextLength + 1, '5');
    EXPECT_FALSE(lessonFile(longText).has_value());
    // Clearing the fields makes the drawing's text the sole reason for the next refusal; the
    // inserted blank takes it to one character above the limit.
    longText.fields = {};
    longText.drawings.front().texts.a.insert(0, " ");
    EXPECT_FALSE(lessonFile(longText).has_value());
    // The drawing with 1e17 is the third of the sample, so the index reported for it, counted from
    // 0, is 2.
    const LessonRead wrongDrawing = readLesson(withMember(good, "\"a\": \"1e17\"", "\"a\": \"x\""));
    EXPECT_EQ(std::get<LessonReadFailure>(wrongDrawing).drawing, 2u);  // named to the user from 1
}

TEST(LessonFile, RefusesLargeAndMissingFilesUnread) {
    QTemporaryDir dir;
    const QString large = dir.filePath("velká.lomivka");
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte above the limit is enough to be refused. The file holds no lesson, so any attempt
    // to judge its content would give another reason than TooLarge.
    ASSERT_TRUE(file.resize(kMaxPictureFileBytes + 1));  // sparse: nothing to read anyway
    file.close();
    EXPECT_EQ(int(std::get<LessonReadFailure>(readLessonFile(large)).problem), int(LessonProblem::TooLarge));
    EXPECT_EQ(int(std::get<LessonReadFailure>(readLessonFile(dir.filePath("není.lomivka"))).problem),
              int(LessonProblem::Missing));
    // A path that names a folder is reported in the same way as a file that does not exist.
    EXPECT_EQ(int(std::get<LessonReadFailure>(readLessonFile(dir.path())).problem), int(LessonProblem::Missing));
}

TEST(LessonFile, EverySavedPictureCarriesTheLesson) {
    // The picture shows one parabola while the embedded lesson is the sample with four drawings,
    // so a lesson that reads back equal must have come from the JSON handed over in texts.
    OffscreenPicture picture(QSize(665, 441), clBlack, 1.0);
    picture.draw({"-2.5", "-5", "5", "-10", "10"});
    const Lesson lesson = sampleLesson();
    const PictureTexts texts{QStringLiteral("y = -2.5·x²"), QStringLiteral("černá"), {}, lessonJson(lesson), {}};
    QTemporaryDir dir;
    for (const PictureFormat format : kPictureFormats) {
        SCOPED_TRACE(int(format));
        // The format's number is part of the name, so formats that share a suffix cannot overwrite
        // each other's file.
        const QString path = dir.filePath(QStringLiteral("graf%1.%2").arg(int(format)).arg(suffixOf(format)));
        // An empty optional means success; a value carries the reason of the failure.
        ASSERT_FALSE(savePicture(path, format, picture.content(), texts).has_value());
        const LessonRead read = readLessonFile(path);
        ASSERT_TRUE(std::holds_alternative<Lesson>(read)) << int(std::get<LessonReadFailure>(read).problem);
        expectSame(lesson, std::get<Lesson>(read));
    }
    // The screen's PNG keeps its pixels exactly.
    EXPECT_EQ(QImage(dir.filePath("graf0.png")).convertToFormat(QImage::Format_RGB32),
              picture.content().raster().image().convertToFormat(QImage::Format_RGB32));
}

TEST(LessonFile, AFailedSaveKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kresba.lomivka");
    // Creates the old file whose bytes the later, failing saves must not touch.
    ASSERT_FALSE(writeWholeFile(path, lessonJson(sampleLesson())).has_value());
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // The target folder does not exist, and saving has to report that instead of creating it.
    const auto failure = writeWholeFile(dir.filePath("chybí/kresba.lomivka"), lessonJson(Lesson{}));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(int(failure->problem), int(WriteProblem::NoFolder));
    // Without write permission on the folder no new file can be created in it, although the old
    // file itself remains writable.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool refused = writeWholeFile(path, lessonJson(Lesson{})).has_value();
    // Restored before any ASSERT can leave the test, since QTemporaryDir could not remove the
    // contents of a read-only folder.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (refused) {  // root may write anyway
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "something was left beside the file";
}

// Returns a marker for a file that cannot be opened, so that a missing file is not mistaken for an
// empty one.
QByteArray contentsOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

// On a full file system (a small tmpfs, which needs root to mount) every kind of save fails
// with the full disk as its reason, over an old file and under a new name, keeping the old
// file byte for byte and leaving nothing beside it; also a write smaller than any buffer.
TEST(WholeFile, AFullDiskKeepsTheOldFile) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Wine offers no drive that can be filled";
#else
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
#endif
    QTemporaryDir dir;
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=256k", "tmpfs", dir.path()}) != 0)
        GTEST_SKIP() << "no tmpfs could be mounted here";
    // Unmounts on any way out of the test, including a failed ASSERT. It is declared after dir and
    // therefore destroyed before it, so the folder is no longer a mount point when QTemporaryDir
    // removes it. Files opened further down are destroyed earlier still and do not keep the mount
    // busy.
    struct Unmount {
        QString path;
        ~Unmount() { QProcess::execute("umount", {path}); }
    } unmount{dir.path()};
    OffscreenPicture picture(QSize(665, 441), clBlack, 1.0);
    picture.draw({"-2.5", "-5", "5", "-10", "10"});
    const PictureTexts texts{QStringLiteral("y = -2.5·x²"), QStringLiteral("černá"), {}, lessonJson(sampleLesson()), QStringLiteral("y = -2.5·x²")};
    // Old content that no save would produce, so an overwritten file is recognised at once. There
    // is one such file per kind of save, and together they must fit into the 256 KiB.
    const QByteArray old(11 * 1024, 'o');
    const auto oldFile = [&](const QString& name) {
        QFile f(dir.filePath(name));
        // Unbuffered, so that a lack of space shows in the result of write() and not later, when
        // the file is closed.
        return f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && f.write(old) == old.size();
    };
    // Pairs a file suffix with a way of saving, so that the loops below treat lesson files,
    // pictures and printing alike.
    struct Save {
        QString suffix;
        std::function<std::optional<WriteFailure>(const QString&)> save;
    };
    std::vector<Save> saves{{QStringLiteral("lomivka"), [](const QString& p) { return writeWholeFile(p, "{}\n"); }}};
    // The lambdas run after this loop has ended, so format is captured by value; picture and texts
    // outlive the vector and may be captured by reference.
    for (const PictureFormat format : kPictureFormats)
        saves.push_back({QStringLiteral("%1.%2").arg(int(format)).arg(suffixOf(format)),
                         [&, format](const QString& p) { return savePicture(p, format, picture.content(), texts); }});
    // Printing to a file, as the print dialog offers it.
    saves.push_back({QStringLiteral("print.pdf"), [&](const QString& p) -> std::optional<WriteFailure> {
                         QPrinter printer(QPrinter::HighResolution);
                         printer.setOutputFormat(QPrinter::PdfFormat);
                         printer.setOutputFileName(p);
                         const auto failure = printPicture(printer, picture.content().scene(), texts, Ink::Colour);
                         // Passes on the reason concerning the file. A printing failure without
                         // one becomes an empty optional, which the loop below counts as saved and
                         // reports as an error.
                         return failure ? failure->toFile : std::nullopt;
                     }});
    // The old files have to be written before the disk is filled, as there would be no room for
    // them afterwards.
    for (const Save& s : saves) ASSERT_TRUE(oldFile("old." + s.suffix)) << "the file system is too small for the test";
    QFile filler(dir.filePath("filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // Writes small blocks until one is cut short or refused, which is the sign that the file
    // system is full.
    while (filler.write(QByteArray(512, 'f')) == 512) {
    }
    filler.close();
    // Hidden files are listed too, so that a temporary file with a leading dot would be noticed in
    // the comparison at the end.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    for (const Save& s : saves) {
        for (const QString& name : {"old." + s.suffix, "new." + s.suffix}) {
            SCOPED_TRACE(name.toStdString());
            const auto failure = s.save(dir.filePath(name));
            ASSERT_TRUE(failure.has_value()) << "reported as saved on a full disk";
            EXPECT_EQ(int(failure->problem), int(WriteProblem::DiskFull));
        }
        // Checked after both attempts, so a failed save under the new name must not have harmed
        // the old file either.
        EXPECT_EQ(contentsOf(dir.filePath("old." + s.suffix)), old);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before) << "something was left behind";
}

// A run's copy is found only once its program has ended without removing it.
TEST(LessonRecovery, FindsOnlyWhatEndedRunsLeft) {
    QTemporaryDir dir;
    Lesson drawn;
    drawn.drawings = {{{"-2.5", "-5", "5", "-10", "10"}, 0}};
    {
        // The inner block stands for a program's run: while running exists its copy counts as in
        // use, and leaving the block ends the run normally.
        LessonRecovery running(dir.path());
        ASSERT_TRUE(running.keep(drawn));
        // A second instance on the same folder, as when the program is started twice, must leave
        // the first one's copy alone.
        LessonRecovery second(dir.path());
        EXPECT_FALSE(second.findAbandoned().has_value()) << "took the copy of a program that still runs";
    }
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.lomivka"}, QDir::Files).isEmpty()) << "a normal end left its copy";

    // What a killed run leaves: its copy, and a lock whose program is gone.
    ASSERT_FALSE(writeWholeFile(dir.filePath("run-1-1.lomivka"), lessonJson(drawn)).has_value());
    // A second abandoned copy, with no drawings in it. The checks below expect the lesson with a
    // drawing to be offered, yet both files to be listed.
    ASSERT_FALSE(writeWholeFile(dir.filePath("run-2-2.lomivka"), lessonJson(Lesson{})).has_value());
    LessonRecovery next(dir.path());
    const auto found = next.findAbandoned();
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->lesson.drawings.size(), 1u);
    EXPECT_EQ(found->files.size(), 2);
    // Removes all the files listed in found, the empty lesson's included; otherwise the next
    // search would come upon them again.
    next.discard(*found);
    EXPECT_FALSE(next.findAbandoned().has_value());
}

}  // namespace
}  // namespace lomivka
