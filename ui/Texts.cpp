// SPDX-License-Identifier: GPL-3.0-or-later
#include "Texts.h"

namespace lomivka::texts {

QString fieldMessage(Field field) {
    switch (field) {
        case Field::A: return QStringLiteral("Chybně zadaný údaj a");
        case Field::XMin: return QStringLiteral("Chybně zadaný údaj Xmin");
        case Field::XMax: return QStringLiteral("Chybně zadaný údaj Xmax");
        case Field::YMin: return QStringLiteral("Chybně zadaný údaj Ymin");
        case Field::YMax: return QStringLiteral("Chybně zadaný údaj Ymax");
    }
    return {};
}

QString faultMessage(FaultKind kind) {
    switch (kind) {
        case FaultKind::InvalidOperation: return QStringLiteral("Invalid floating point operation");
        case FaultKind::Overflow: return QStringLiteral("Floating point overflow");
        case FaultKind::DivisionByZero: return QStringLiteral("Floating point division by zero");
    }
    return {};
}

namespace {

QString trimmed(const std::string& s) { return QString::fromStdString(s).trimmed(); }

QString equation(const DrawingRecord& d) {
    return QStringLiteral("y = %1·x² %2").arg(trimmed(d.texts.a), colourName(d.colour));
}

QString limits(const EntryTexts& t) {
    return QStringLiteral("x od %1 do %2, y od %3 do %4")
        .arg(trimmed(t.xMin), trimmed(t.xMax), trimmed(t.yMin), trimmed(t.yMax));
}

// "1 graf", "3 grafy", "5 grafů".
QString graphCount(std::size_t n) {
    const char* noun = n == 1 ? "graf" : (n >= 2 && n <= 4 ? "grafy" : "grafů");
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(noun));
}

}  // namespace

QString colourName(Color c) {
    const struct {
        Color colour;
        const char* name;
    } names[] = {
        {clBlack, "černá"},   {clRed, "červená"},   {clGreen, "zelená"},         {clBlue, "modrá"},
        {clYellow, "žlutá"},  {clGray, "šedá"},     {clPurple, "fialová"},       {clMaroon, "tmavě červená"},
        {clFuchsia, "purpurová"}, {clWhite, "bílá"}, {clSilver, "stříbrná"},
    };
    for (const auto& n : names)
        if (n.colour == c) return QString::fromUtf8(n.name);
    return QStringLiteral("#%1%2%3").arg(c.r, 2, 16, QLatin1Char('0')).arg(c.g, 2, 16, QLatin1Char('0')).arg(c.b, 2, 16, QLatin1Char('0'));
}

QString pictureDescription(const DrawingLog& drawings) {
    if (drawings.count() == 0) return {};
    const bool shared = drawings.sameLimits();
    QStringList items;
    for (const DrawingRecord& d : drawings.named())
        items << (shared ? equation(d) : equation(d) + QStringLiteral(", ") + limits(d.texts));
    QString text = items.join(shared ? QStringLiteral(", ") : QStringLiteral("; "));
    if (const std::size_t rest = drawings.count() - drawings.named().size(); rest > 0)
        text += QStringLiteral(" a %1 %2").arg(QString::fromUtf8(rest >= 5 ? "dalších" : "další"), graphCount(rest));
    if (shared) text += QStringLiteral("; ") + limits(drawings.named().front().texts);
    return drawings.count() == 1 ? text : graphCount(drawings.count()) + QStringLiteral(": ") + text;
}

QStringList saveFilters() {
    return {QStringLiteral("Obrázek PNG (*.png)"), QStringLiteral("Vektorový obrázek SVG (*.svg)"),
            QStringLiteral("Dokument PDF (*.pdf)")};
}

QString saveFailed(const QString& path, const QString& reason) {
    return QStringLiteral("Obrázek se nepodařilo uložit do souboru %1:\n%2").arg(path, reason);
}

QString printCaption(const DrawingLog& drawings) {
    if (drawings.count() == 0) return {};
    const DrawingRecord& last = drawings.last();
    return QStringLiteral("y = %1·x², %2").arg(trimmed(last.texts.a), limits(last.texts));
}

QStringList helpLines() {
    // Line 8 counts the graphs the colour table tells apart; a test keeps the two in step.
    return {
        QStringLiteral("     Program vykresluje grafy kvadratických funkcí v závislosti na hodnotě koeficientu a."),
        QStringLiteral("     Meze na osách je nutno volit symetricky. "),
        QString(),
        QStringLiteral("Volby:"),
        QString(),
        QStringLiteral("Kreslení - po zadání všech údajů se vykreslí graf."),
        QStringLiteral("Nové zadání - volíme pouze jinou hodnotu a, při této volbě nelze volit jiné meze na osách,"),
        QStringLiteral("                       pak volba Kreslení . Grafy jsou odlišeny barevně pro prvních 10 grafů,"),
        QStringLiteral("                       pak už se vše kreslí stejnou barvou. Osy mají vždy stejnou barvu jako"),
        QStringLiteral("                       poslední graf."),
        QStringLiteral("Mazání - možno začít vše od začátku včetně jiných mezí na osách, po zadání údajů stiskněte "),
        QStringLiteral("              tlačítko Kreslení."),
        QStringLiteral("Konec - ukončení aplikace."),
        QString(),
        QString(),
    };
}

}  // namespace lomivka::texts
