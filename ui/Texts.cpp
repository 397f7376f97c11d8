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

QString pictureDescription(const EntryTexts& t) {
    const auto q = [](const std::string& s) { return QString::fromStdString(s).trimmed(); };
    return QStringLiteral("y = %1·x², x od %2 do %3, y od %4 do %5")
        .arg(q(t.a), q(t.xMin), q(t.xMax), q(t.yMin), q(t.yMax));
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
