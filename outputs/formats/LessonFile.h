// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lessons in files: the lesson file itself (UTF-8 JSON, "*.lomivka"), and the lesson that every
// picture the program saves carries inside (a PNG text chunk in base64, SVG metadata, the PDF's
// XMP metadata), read back from any of them. A file is outside input: reading is bounded in size
// before anything is read, nothing in it is followed or run, and every value is checked before
// a lesson is handed out.

#include <cstddef>
#include <optional>
#include <variant>

#include <QByteArray>
#include <QString>

#include "engine/Files.h"
#include "engine/Lesson.h"

namespace lomivka {

// The format's name and version. A reader takes every version up to its own; a later version
// is refused, since it may mean something this one would draw wrongly. Members a version does
// not know are ignored, so additions that older readers may skip need no new version.
inline constexpr char kLessonFormat[] = "lomivka-kresba";
inline constexpr int kLessonVersion = 1;
inline constexpr char kLessonSuffix[] = "lomivka";
// Larger files are refused unread: a lesson of the most drawings, each a value of 300 digits,
// stays below; the JSON reader needs about ten times a file's size.
inline constexpr qint64 kMaxLessonFileBytes = 4 * 1024 * 1024;
inline constexpr qint64 kMaxPictureFileBytes = 64 * 1024 * 1024;
// A field holds at most this many characters.
inline constexpr int kMaxLessonTextLength = 32767;
// Where the lesson lies inside the pictures.
inline constexpr char kPngLessonKey[] = "Lomivka-kresba";
inline constexpr char kLessonNamespace[] = "urn:x-lomivka:kresba";

using LessonRead = std::variant<Lesson, LessonReadFailure>;

// The lesson as the file holds it: indented JSON, one member a line.
QByteArray lessonJson(const Lesson& lesson);
// The same, or none when a reader would refuse it: more drawings or bytes than it takes.
std::optional<QByteArray> lessonFile(const Lesson& lesson);
// Reads a lesson file's bytes or a picture's, whichever they are, and checks every value
// (the drawings' texts too, with the arithmetic set as drawing needs it).
LessonRead readLesson(const QByteArray& bytes);
// The same from a file, refused unread when it is too large.
LessonRead readLessonFile(const QString& path);

// The lesson inside a PDF's XMP metadata, as an element of our namespace holding its JSON in
// base64 (the metadata stream is plain text, so the reader finds it without a PDF parser).
QByteArray xmpLessonElement(const QByteArray& json);

}  // namespace lomivka
