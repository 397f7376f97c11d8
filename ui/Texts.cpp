// SPDX-License-Identifier: GPL-3.0-or-later
#include "Texts.h"

#include <QAction>

#include "words/Pieces.h"

namespace lomivka::texts {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// Keeps order and count, so an entry's index in words is its index here, and an empty vector gives
// an empty list.
QStringList qList(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) list << q(text);
    return list;
}

}  // namespace

QString fieldMessage(Field field) { return q(words::fieldMessage(field)); }
QString faultMessage(FaultKind kind) { return q(words::faultMessage(kind)); }
QString pictureDescription(const Scene& scene, Ink ink) { return q(words::pictureDescription(scene, ink)); }
QString pictureTitle(const Scene& scene) { return q(words::pictureTitle(scene)); }

std::vector<LegendEntry> legendOf(const Scene& scene, Ink ink) {
    std::vector<LegendEntry> legend;
    // The two texts become Qt strings while the sample passes through unchanged, and entries keep
    // the order words gave them. Braces fill LegendEntry by position, so its members must stay in
    // the order text, sample, brief.
    for (const words::LegendLine& line : words::legendOf(scene, ink)) legend.push_back({q(line.text), line.sample, q(line.brief)});
    return legend;
}

QString lineName(std::size_t pattern) { return q(words::lineName(pattern)); }
QString lookName(const LineLook& look, Ink ink) { return q(words::lookName(look, ink)); }
QString pageCaption(const Scene& scene, Caption caption, Ink ink) { return q(words::pageCaption(scene, caption, ink)); }
QString colourName(Colour colour) { return q(words::colourName(colour)); }
QString graphCount(std::size_t n) { return q(words::graphCount(n)); }
QString furtherGraphs(std::size_t n) { return q(words::furtherGraphs(n)); }
QString valuesTableColumn(const QString& a) { return q(words::valuesTableColumn(a.toStdString())); }
QString valuesTableRow(const QString& x) { return q(words::valuesTableRow(x.toStdString())); }

QString pictureToolTip(const QList<QAction*>& commands) {
    std::vector<std::pair<std::string, std::string>> named;
    // Each pair is a command's text and its shortcut, in the order of the list. Separators are
    // left out, having no command to name, and a command without a shortcut gets an empty second
    // string.
    for (const QAction* command : commands)
        if (!command->isSeparator())
            named.emplace_back(command->text().toStdString(),
                               command->shortcut().toString(QKeySequence::PortableText).toStdString());
    // PortableText above writes key names the same under every platform and language, such as
    // Ctrl+S, so words can rely on one form.
    return q(words::pictureToolTip(named));
}

QString saveFilter(PictureFormat format) { return q(words::saveFilter(format)); }
QString reasonOf(const WriteFailure& failure) { return q(words::reasonOf(failure)); }
QString saveFailed(const QString& path, const WriteFailure& failure) { return q(words::saveFailed(path.toStdString(), failure)); }
// An empty toFile goes through as empty, so words can tell the two cases of a failed print apart.
QString printFailed(const std::optional<WriteFailure>& toFile) { return q(words::printFailed(toFile)); }
// Handed over without conversion: a span owns nothing, so it stays valid only as long as the
// entries it points at.
std::span<const MissingTranslation> qtTranslationGaps() { return words::qtTranslationGaps(); }
QString nameTooLongHint(const NameLimit& limit) { return q(words::nameTooLongHint(limit)); }
QString sweptCoefficient(long double a) { return q(words::sweptCoefficient(a)); }
QStringList openFilters() { return qList(words::openFilters()); }
QString lessonTooLarge(std::size_t mostDrawings) { return q(words::lessonTooLarge(mostDrawings)); }
QString lessonSaveFailed(const QString& path, const WriteFailure& failure) {
    return q(words::lessonSaveFailed(path.toStdString(), failure));
}
QString openFailed(const QString& path, const LessonReadFailure& failure) { return q(words::openFailed(path.toStdString(), failure)); }
QString lessonOpenedAnnouncement(const QString& fileName, std::size_t drawings) {
    return q(words::lessonOpenedAnnouncement(fileName.toStdString(), drawings));
}
QStringList helpLines() { return qList(words::helpLines()); }

}  // namespace lomivka::texts
