// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the lesson reader, as a lesson file and as the lesson inside each
// kind of picture the program saves, and opens whatever it accepts in the real main window.
//
// Input: the first byte chooses how the rest arrives: 'p' inside a PNG's text chunk, 's' inside
// an SVG's metadata, 'd' inside a PDF's XMP metadata; anything else, the whole input is the
// file. A refused input must say why; an accepted one must keep within the bounds, write back
// to the same lesson, and open (every drawing drawn again, no box but a fault's) to a window
// whose lesson is the one read.
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdint>

#include "FuzzSupport.h"
#include "outputs/formats/LessonFile.h"
#include "platform/Startup.h"
#include "ui/MainWindow.h"

namespace {

QApplication* gApp = nullptr;
QTemporaryDir* gDir = nullptr;

using lomivka::fuzz::BoxAnswerer;
using lomivka::fuzz::check;

QByteArray xmlText(const QByteArray& bytes) { return QString::fromUtf8(bytes).toHtmlEscaped().toUtf8(); }

QByteArray carried(const QByteArray& input) {
    const QByteArray rest = input.mid(1);
    switch (input.isEmpty() ? '\0' : input.front()) {
        case 'p': {
            QImage image(2, 2, QImage::Format_RGB32);
            image.fill(Qt::white);
            image.setText(QLatin1String(lomivka::kPngLessonKey), QString::fromLatin1(rest.toBase64()));
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            return png;
        }
        case 's':
            return "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"><metadata><lesson xmlns=\"" +
                   QByteArray(lomivka::kLessonNamespace) + "\">" + xmlText(rest) + "</lesson></metadata></svg>";
        case 'd': return "%PDF-1.4\n" + lomivka::xmpLessonElement(rest) + "\n%%EOF\n";
        default: return input;
    }
}

bool sameTexts(const lomivka::EntryTexts& a, const lomivka::EntryTexts& b) {
    return a.a == b.a && a.xMin == b.xMin && a.xMax == b.xMax && a.yMin == b.yMin && a.yMax == b.yMax;
}

bool sameLesson(const lomivka::Lesson& a, const lomivka::Lesson& b) {
    if (a.drawings.size() != b.drawings.size() || a.counter != b.counter || a.limitsLocked != b.limitsLocked ||
        !sameTexts(a.fields, b.fields))
        return false;
    for (std::size_t i = 0; i < a.drawings.size(); ++i)
        if (a.drawings[i].counter != b.drawings[i].counter || !sameTexts(a.drawings[i].texts, b.drawings[i].texts))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The copies a run keeps for after a crash go to Qt's test folders, never where the
    // installed program looks for them at its next start.
    QStandardPaths::setTestModeEnabled(true);
    gApp = lomivka::startApplication(*argc, *argv).release();
    gApp->installEventFilter(new BoxAnswerer);
    gDir = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lomivka;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const LessonRead read = readLesson(carried(input));
    const auto* lesson = std::get_if<Lesson>(&read);
    if (!lesson) return 0;
    check(lesson->drawings.size() <= kMaxLessonDrawings);
    const LessonRead again = readLesson(lessonJson(*lesson));
    check(std::holds_alternative<Lesson>(again) && sameLesson(std::get<Lesson>(again), *lesson));

    const QString path = gDir->filePath(QStringLiteral("kresba.lomivka"));
    QFile file(path);
    check(file.open(QIODevice::WriteOnly) && file.write(lessonJson(*lesson)) > 0);
    file.close();
    MainWindow form;
    form.show();
    check(form.openLessonFile(path, false));
    check(sameLesson(form.lesson(), *lesson));
    return 0;
}
