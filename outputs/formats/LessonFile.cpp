// SPDX-License-Identifier: GPL-3.0-or-later
#include "LessonFile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

#include "platform/ColourConversion.h"
#include "platform/EntryField.h"
#include "engine/ExtendedUnit.h"

namespace lomivka {

namespace {

// The five texts, in the fields' order, by the names the file gives them.
const struct {
    const char* name;
    // One table drives both textsObject() and Reader::texts(), so a text added here is written and
    // read alike; everyTextFits() names the texts by hand and has to follow.
    std::string EntryTexts::*text;
} kTextMembers[] = {
    {"a", &EntryTexts::a},       {"xMin", &EntryTexts::xMin}, {"xMax", &EntryTexts::xMax},
    {"yMin", &EntryTexts::yMin}, {"yMax", &EntryTexts::yMax},
};

QJsonObject textsObject(const EntryTexts& texts) {
    QJsonObject o;
    for (const auto& m : kTextMembers) o.insert(QLatin1String(m.name), QString::fromStdString(texts.*m.text));
    return o;
}

// HexRgb gives "#rrggbb", the seven characters Reader::colour() asks for; a form with alpha would
// have nine and be refused.
QString colourText(Colour c) { return toQColor(c).name(QColor::HexRgb); }

LessonReadFailure failure(LessonProblem problem) { return LessonReadFailure{problem, 0, {}}; }

// What the members of a lesson's JSON may hold; anything else makes it damaged.
struct Reader {
    // Goes from true to false and not back, so one test after the last value covers them all. The
    // methods still return some value after a failure, which is not to be used.
    bool ok = true;

    std::optional<std::int32_t> int32(const QJsonValue& v) {
        const double d = v.toDouble(std::numeric_limits<double>::quiet_NaN());
        // The NaN given for a non-number fails the floor test as well, and the range is tested
        // before the cast, which is undefined for a double that does not fit. So 3.0 is read as 3,
        // while 2.5 and 2147483648 are refused.
        if (!v.isDouble() || std::floor(d) != d || d < std::numeric_limits<std::int32_t>::min() ||
            d > std::numeric_limits<std::int32_t>::max()) {
            ok = false;
            return std::nullopt;
        }
        return static_cast<std::int32_t>(d);
    }
    bool boolean(const QJsonValue& v) {
        if (!v.isBool()) ok = false;
        return v.toBool();
    }
    // Serves a drawing and the "fields" object alike: other members, such as "counter", are passed
    // over here, but a missing text is not a string and so makes the lesson damaged.
    EntryTexts texts(const QJsonValue& v) {
        EntryTexts t;
        if (!v.isObject()) ok = false;
        const QJsonObject o = v.toObject();
        for (const auto& m : kTextMembers) {
            const QJsonValue value = o.value(QLatin1String(m.name));
            const QString text = value.toString();
            // A field holds one line, as typed: a text no field could hold was not written by us.
            if (!value.isString() || text.size() > kMaxLessonTextLength ||
                std::any_of(text.cbegin(), text.cend(), isLineBreak))
                ok = false;
            t.*m.text = text.toStdString();
        }
        return t;
    }
    Colour colour(const QJsonValue& v) {
        const QColor c(v.toString());
        // QColor also reads forms such as "#f00" and "red"; the length turns these away, while
        // "#ff0000" passes.
        if (!v.isString() || v.toString().size() != 7 || !c.isValid()) ok = false;
        return fromRgb(c.rgb());
    }
};

// The order of the tests decides which problem is told: the format's name first, then the version,
// then the contents. A file of version 2 is thus reported as newer, even if its members would not
// pass here.
LessonRead lessonFromJson(const QByteArray& json) {
    // Tested before parsing, since the parser would report blank input as an error and the file
    // would count as damaged.
    if (json.trimmed().isEmpty()) return failure(LessonProblem::Empty);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return failure(LessonProblem::Damaged);
    const QJsonObject root = document.object();
    if (root.value(QLatin1String("format")).toString() != QLatin1String(kLessonFormat))
        return failure(LessonProblem::NotALesson);
    Reader read;
    const std::optional<std::int32_t> version = read.int32(root.value(QLatin1String("version")));
    if (!version || *version < 1) return failure(LessonProblem::Damaged);
    if (*version > kLessonVersion) return failure(LessonProblem::NewerVersion);

    const QJsonValue drawings = root.value(QLatin1String("drawings"));
    if (!drawings.isArray()) return failure(LessonProblem::Damaged);
    if (static_cast<std::size_t>(drawings.toArray().size()) > kMaxLessonDrawings)
        return failure(LessonProblem::TooManyDrawings);
    Lesson lesson;
    // A missing or mistyped "start" becomes an empty object, whose absent members then fail in the
    // Reader.
    const QJsonObject start = root.value(QLatin1String("start")).toObject();
    lesson.labelColour = read.colour(start.value(QLatin1String("labelColour")));
    lesson.widePen = read.boolean(start.value(QLatin1String("widePen")));
    for (const QJsonValue& d : drawings.toArray()) {
        LessonDrawing drawing;
        drawing.texts = read.texts(d);
        // The 0 is only a placeholder: int32() has cleared ok by then, and the whole lesson is
        // dropped below.
        drawing.counter = read.int32(d.toObject().value(QLatin1String("counter"))).value_or(0);
        lesson.drawings.push_back(std::move(drawing));
    }
    lesson.counter = read.int32(root.value(QLatin1String("counter"))).value_or(0);
    const QJsonValue fields = root.value(QLatin1String("fields"));
    lesson.fields = read.texts(fields);
    lesson.limitsLocked = read.boolean(fields.toObject().value(QLatin1String("limitsLocked")));
    // Has to stand after the last read and before checkDrawings(), which thus sees only texts of
    // the right type and length.
    if (!read.ok) return failure(LessonProblem::Damaged);

    // Named so that it lives through checkDrawings(); an unnamed temporary would be gone at the
    // end of this statement.
    const ExtendedArithmetic unit;  // the drawings' texts are read as Kreslení reads them
    if (const auto invalid = checkDrawings(lesson))
        return LessonReadFailure{LessonProblem::InvalidDrawing, *invalid, {}};
    return lesson;
}

// Strict: a damaged lesson is empty.
QByteArray fromBase64(const QByteArray& text) {
    // Without the abort option Qt skips characters that are not base64 and would hand on altered
    // bytes.
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

// As in the two functions below, no value means that the picture carries no lesson, and an empty
// array that it carries a damaged one; embedded() in readLesson() turns these into different
// problems.
std::optional<QByteArray> lessonInPng(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "png");
    // The header only: no pixels decoded. The reader folds white space, which base64 has none of.
    const QString text = reader.text(QLatin1String(kPngLessonKey));
    if (text.isEmpty()) return std::nullopt;
    return fromBase64(text.toLatin1());
}

// Our element anywhere in the SVG; QXmlStreamReader follows no external reference.
std::optional<QByteArray> lessonInSvg(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    // The loop ends both at an error and at the document's end; hasError() below tells them apart.
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        // Compared by namespace, not by prefix, so a program that saved the SVG again with another
        // prefix does no harm.
        if (xml.isStartElement() && xml.namespaceUri() == QLatin1String(kLessonNamespace) &&
            xml.name() == QLatin1String("lesson")) {
            // A child element inside ours is an error to readElementText(), so it too counts as
            // damage. The text is the JSON itself, not base64.
            const QString text = xml.readElementText();
            if (xml.hasError()) return QByteArray();
            return text.toUtf8();
        }
    }
    if (xml.hasError()) return QByteArray();  // not well formed, or entities past the reader's bound
    return std::nullopt;
}

// lessonInPdf() searches for these bytes exactly, so another prefix or one more space would hide
// the lessons of PDFs already saved. The address repeats kLessonNamespace and has to stay equal to
// it.
constexpr char kXmpOpen[] = "<lomivka:lesson xmlns:lomivka=\"urn:x-lomivka:kresba\">";
constexpr char kXmpClose[] = "</lomivka:lesson>";

// The last of our elements in the PDF's bytes: an updated PDF appends its newer metadata.
std::optional<QByteArray> lessonInPdf(const QByteArray& bytes) {
    const qsizetype open = bytes.lastIndexOf(kXmpOpen);
    if (open < 0) return std::nullopt;
    // sizeof counts the closing zero: 54 for 53 characters, so an element found at 100 has its
    // content from 153.
    const qsizetype begin = open + qsizetype(sizeof kXmpOpen) - 1;
    const qsizetype close = bytes.indexOf(kXmpClose, begin);
    if (close < 0) return QByteArray();  // cut off: damaged
    return fromBase64(bytes.mid(begin, close - begin));
}

bool startsWithXml(const QByteArray& bytes) {
    QByteArray head = bytes.left(512);
    // trimmed() does not take a byte order mark for white space, so it is removed first.
    if (head.startsWith("\xEF\xBB\xBF")) head.remove(0, 3);
    return head.trimmed().startsWith('<');
}

}  // namespace

// QJsonObject keeps its members sorted by name, so the order of insertion does not show in the
// file. The names have to match those lessonFromJson() asks for.
QByteArray lessonJson(const Lesson& lesson) {
    QJsonArray drawings;
    for (const LessonDrawing& d : lesson.drawings) {
        QJsonObject o = textsObject(d.texts);
        o.insert(QLatin1String("counter"), d.counter);
        drawings.append(o);
    }
    QJsonObject fields = textsObject(lesson.fields);
    fields.insert(QLatin1String("limitsLocked"), lesson.limitsLocked);
    const QJsonObject root{
        {QLatin1String("format"), QLatin1String(kLessonFormat)},
        {QLatin1String("version"), kLessonVersion},
        {QLatin1String("start"), QJsonObject{{QLatin1String("labelColour"), colourText(lesson.labelColour)},
                                             {QLatin1String("widePen"), lesson.widePen}}},
        {QLatin1String("drawings"), drawings},
        {QLatin1String("counter"), lesson.counter},
        {QLatin1String("fields"), fields},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The first bytes decide the kind, not the file's name. Pictures are told apart before the
// lesson's size limit is applied, since a picture may well be larger than the lesson in it;
// embedded() applies that limit to the extracted JSON.
LessonRead readLesson(const QByteArray& bytes) {
    const auto embedded = [](std::optional<QByteArray> json) -> LessonRead {
        if (!json) return failure(LessonProblem::PictureWithout);
        if (json->isEmpty()) return failure(LessonProblem::Damaged);
        if (json->size() > kMaxLessonFileBytes) return failure(LessonProblem::TooLarge);
        return lessonFromJson(*json);
    };
    if (bytes.startsWith("\x89PNG\r\n\x1a\n")) return embedded(lessonInPng(bytes));
    if (bytes.startsWith("%PDF-")) return embedded(lessonInPdf(bytes));
    if (startsWithXml(bytes)) return embedded(lessonInSvg(bytes));
    if (bytes.size() > kMaxLessonFileBytes) return failure(LessonProblem::TooLarge);
    const QByteArray text = bytes.trimmed();
    // Plain text or a JSON array is thus no lesson, while a broken text that begins with a brace
    // is a damaged one.
    if (!text.isEmpty() && !text.startsWith('{')) return failure(LessonProblem::NotALesson);
    return lessonFromJson(bytes);  // empty, or a JSON object
}

LessonRead readLessonFile(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile()) return failure(LessonProblem::Missing);
    if (!file.open(QIODevice::ReadOnly)) return LessonReadFailure{LessonProblem::CannotRead, 0, file.errorString().toStdString()};
    if (file.size() > kMaxPictureFileBytes) return failure(LessonProblem::TooLarge);
    // One byte over the limit, so that a file that has grown since size() was asked is refused
    // below and not cut short.
    const QByteArray bytes = file.read(kMaxPictureFileBytes + 1);
    // A failed read may return no bytes, which readLesson() would report as an empty file.
    if (file.error() != QFile::NoError) return LessonReadFailure{LessonProblem::CannotRead, 0, file.errorString().toStdString()};
    if (bytes.size() > kMaxPictureFileBytes) return failure(LessonProblem::TooLarge);
    return readLesson(bytes);
}

namespace {

// Whether a reader takes the text as a field's: a longer one would make the whole lesson unreadable.
bool fitsAField(const std::string& text) { return QString::fromStdString(text).size() <= kMaxLessonTextLength; }

// Counts UTF-16 units after conversion, as Reader::texts() does; the length of the UTF-8 string
// would refuse accented texts that the reader takes.
bool everyTextFits(const EntryTexts& t) {
    return fitsAField(t.a) && fitsAField(t.xMin) && fitsAField(t.xMax) && fitsAField(t.yMin) && fitsAField(t.yMax);
}

}  // namespace

std::optional<QByteArray> lessonFile(const Lesson& lesson) {
    if (lesson.drawings.size() > kMaxLessonDrawings || !everyTextFits(lesson.fields)) return std::nullopt;
    for (const LessonDrawing& d : lesson.drawings)
        if (!everyTextFits(d.texts)) return std::nullopt;
    QByteArray json = lessonJson(lesson);
    // The limit holds for the indented text, so it can be tested only once that is built.
    if (json.size() > kMaxLessonFileBytes) return std::nullopt;
    return json;
}

// Base64 has no '<', so the content needs no escaping and cannot contain the closing tag.
QByteArray xmpLessonElement(const QByteArray& json) { return kXmpOpen + json.toBase64() + kXmpClose; }

}  // namespace lomivka
