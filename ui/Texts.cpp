// SPDX-License-Identifier: GPL-3.0-or-later
#include "Texts.h"

#include <cmath>

#include <QAction>

#include "engine/CurveShape.h"
#include "engine/TableRow.h"

namespace lomivka::texts {

QString pictureToolTip(const QList<QAction*>& commands) {
    QStringList named;
    for (const QAction* command : commands) {
        if (command->isSeparator()) continue;
        QString name = command->text().remove(u'&');
        if (!command->shortcut().isEmpty())
            name += QStringLiteral(" (") + command->shortcut().toString(QKeySequence::PortableText) + u')';
        named << name;
    }
    // A command a line: the whole menu is wider than a small screen in one.
    return QStringLiteral("Pravým tlačítkem myši nebo klávesou Menu:\n") + named.join(u'\n');
}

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

// How many a page's texts name one by one: the title, the caption and the legend.
constexpr std::size_t kNamedOnPage = 50;
// Longer values are cut to this many characters, the last an ellipsis.
constexpr qsizetype kShownValueLength = 24;

QString shown(const std::string& text) {
    QString s = QString::fromStdString(text).trimmed();
    if (s.size() <= kShownValueLength) return s;
    qsizetype keep = kShownValueLength - 1;
    if (s.at(keep - 1).isHighSurrogate()) --keep;
    return s.left(keep) + QChar(0x2026);
}

// Texts for speech are SpokenTexts.cpp's; these are for the page.
QString curve(const SceneDrawing& d) { return QStringLiteral("y = %1·x²").arg(shown(d.texts.a)); }

QString limits(const EntryTexts& t) {
    return QStringLiteral("x od %1 do %2, y od %3 do %4").arg(shown(t.xMin), shown(t.xMax), shown(t.yMin), shown(t.yMax));
}

// A computed magnitude to three significant digits with a decimal comma; far from 1 as a
// power of ten ("3,16·10⁻¹⁵⁰").
// A field that reads as infinity (an exponent past any text's length) makes magnitudes of 0 and
// of infinity.
QString magnitude(Magnitude m) {
    if (!std::isfinite(m.log10)) return m.log10 < 0 ? QStringLiteral("0") : QStringLiteral("∞");
    const RoundedMagnitude r = roundedMagnitude(m);
    const QString digits = QString::fromStdString(r.digits);
    const auto withComma = [&](int integerDigits) {
        return integerDigits >= digits.size() ? digits + QString(integerDigits - digits.size(), u'0')
                                              : digits.left(integerDigits) + u',' + digits.mid(integerDigits);
    };
    if (r.exponent >= 0 && r.exponent < 6) return withComma(r.exponent + 1);
    if (r.exponent < 0 && r.exponent >= -3) return QStringLiteral("0,") + QString(-r.exponent - 1, u'0') + digits;
    const QString mantissa = withComma(1);
    static const QString kSuperscripts = QString::fromUtf8("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString power = r.exponent < 0 ? QString::fromUtf8("⁻") : QString();
    for (const QChar digit : QString::number(std::abs(r.exponent))) power += kSuperscripts.at(digit.digitValue());
    return QStringLiteral("%1·10%2").arg(mantissa, power);
}

// Which way the curve opens, how steep it is against y = x², where it leaves the picture.
QString shapeWords(const SceneDrawing& d) {
    if (d.progress.step < DrawingStep::Curve) return QStringLiteral("křivku nenakreslila chyba");
    const CurveShape shape = shapeOf(d.input);
    const bool up = shape.opening == Opening::Up;
    const QString unit = QStringLiteral("y = x²");
    QStringList words{up ? QStringLiteral("otevřená nahoru") : QStringLiteral("otevřená dolů")};
    switch (shape.steepness) {
        case Steepness::Flatter: words << QStringLiteral("plošší než ") + unit; break;
        case Steepness::AsSteep: words << QStringLiteral("stejně strmá jako ") + unit; break;
        case Steepness::Steeper: words << QStringLiteral("strmější než ") + unit; break;
    }
    const QString value = magnitude(shape.at);
    const QString sign = up ? QString() : QStringLiteral("-");
    switch (shape.exit) {
        case CurveExit::TopOrBottom:
            words << QStringLiteral("z obrázku vychází %1 okrajem u x = ±%2")
                         .arg(up ? QStringLiteral("horním") : QStringLiteral("dolním"), value);
            break;
        case CurveExit::Sides:
            words << QStringLiteral("z obrázku vychází bočními okraji u y = %1").arg(sign + value);
            break;
        case CurveExit::Corners:
            words << QStringLiteral("z obrázku vychází %1 rohy").arg(up ? QStringLiteral("horními") : QStringLiteral("dolními"));
            break;
    }
    if (d.progress.step != DrawingStep::Done) words << QStringLiteral("kreslení přerušila chyba");
    return words.join(QStringLiteral(", "));
}

// "další 2 grafy", "dalších 5 grafů".
QString further(std::size_t n) {
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(n >= 5 ? "dalších" : "další"), graphCount(n));
}

// The scene's drawings, the first named one by one.
struct Drawings {
    std::vector<const SceneDrawing*> named;
    std::vector<const SceneDrawing*> rest;

    explicit Drawings(const Scene& scene) {
        for (const SceneDrawing* d : scene.drawings()) (named.size() < kNamedOnPage ? named : rest).push_back(d);
    }
};

}  // namespace

QString graphCount(std::size_t n) {
    const char* noun = n == 1 ? "graf" : (n >= 2 && n <= 4 ? "grafy" : "grafů");
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(noun));
}

QString furtherGraphs(std::size_t n) { return QStringLiteral("a ") + further(n); }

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

QString pictureDescription(const Scene& scene, Ink ink) {
    const Drawings drawings(scene);
    if (drawings.named.empty()) return {};
    const bool shared = scene.sameLimits();
    const std::vector<LineLook> looks = drawingLooks(scene, ink);
    QStringList items;
    for (const SceneDrawing* d : drawings.named) {
        const QString line = lookName(looks.at(static_cast<std::size_t>(items.size())), ink);
        QString named = curve(*d) + u' ' + line + QStringLiteral(" (") + shapeWords(*d) + u')';
        if (!shared) named += QStringLiteral(", ") + limits(d->texts);
        items << named;
    }
    QString text = items.join(QStringLiteral("; "));
    if (!drawings.rest.empty()) text += u' ' + furtherGraphs(drawings.rest.size());
    if (shared) text += QStringLiteral("; ") + limits(drawings.named.front()->texts);
    text += scene.drawingCount() == 1 ? QStringLiteral("; vrchol v počátku") : QStringLiteral("; vrcholy v počátku");
    return scene.drawingCount() == 1 ? text : graphCount(scene.drawingCount()) + QStringLiteral(": ") + text;
}

QString pictureTitle(const Scene& scene) {
    const Drawings drawings(scene);
    QStringList curves;
    for (const SceneDrawing* d : drawings.named) curves << curve(*d);
    QString text = curves.join(QStringLiteral(", "));
    if (!drawings.rest.empty()) text += u' ' + furtherGraphs(drawings.rest.size());
    return text;
}

std::vector<LegendEntry> legendOf(const Scene& scene, Ink ink) {
    const Drawings drawings(scene);
    const bool shared = scene.sameLimits();
    const std::vector<LineLook> looks = drawingLooks(scene, ink);
    std::vector<LegendEntry> legend;
    for (std::size_t i = 0; i < drawings.named.size(); ++i) {
        const SceneDrawing& d = *drawings.named[i];
        legend.push_back({shared ? curve(d) : curve(d) + QStringLiteral(", ") + limits(d.texts), looks.at(i),
                          shared ? QStringLiteral("a = ") + shown(d.texts.a) : QString()});
    }
    // Past those, every value still, in a line for each colour (in black and white, one line):
    // the lines' patterns tell them apart on the page, the sample cannot.
    std::vector<std::pair<Color, std::vector<const SceneDrawing*>>> groups;
    for (const SceneDrawing* d : drawings.rest) {
        const Color colour = ink == Ink::Colour ? d->pen : clBlack;
        auto group = std::find_if(groups.begin(), groups.end(), [colour](const auto& g) { return g.first == colour; });
        if (group == groups.end()) group = groups.insert(groups.end(), {colour, {}});
        group->second.push_back(d);
    }
    for (const auto& [colour, members] : groups) {
        QStringList values;
        for (const SceneDrawing* d : members) values << shown(d->texts.a);
        QString line = further(members.size());
        if (ink == Ink::Colour) line += QStringLiteral(" (") + colourName(colour) + QStringLiteral(", přerušované čáry)");
        line += QStringLiteral(": y = a·x² pro a = ") + values.join(QStringLiteral(", "));
        line[0] = line[0].toUpper();
        legend.push_back({line, std::nullopt, {}});
    }
    if (shared && !drawings.named.empty()) {
        const QString range = limits(drawings.named.front()->texts);
        legend.push_back({range, std::nullopt, QStringLiteral("y = a·x², ") + range});
    }
    return legend;
}

QString lineName(std::size_t pattern) {
    const LinePattern& p = linePatterns().at(pattern);
    const QString sparse = p.sparse ? QStringLiteral("řídce ") : QString();
    switch (p.kind) {
        case LinePattern::Kind::Solid: return QStringLiteral("plná");
        case LinePattern::Kind::Dotted: return sparse + QStringLiteral("tečkovaná");
        case LinePattern::Kind::LongAndShort: return QStringLiteral("střídavě dlouze a krátce čárkovaná");
        case LinePattern::Kind::Dashed: break;
    }
    static const std::pair<int, const char*> kLengths[] = {{6, "krátce "}, {12, ""}, {24, "dlouze "}, {36, "velmi dlouze "}};
    static const char* const kDots[] = {"čárkovaná", "čerchovaná", "dvojitě čerchovaná", "trojitě čerchovaná",
                                        "čtyřnásobně čerchovaná", "pětinásobně čerchovaná"};
    const auto length = std::find_if(std::begin(kLengths), std::end(kLengths), [&p](const auto& l) { return l.first == p.dash; });
    const QString dash = length == std::end(kLengths) ? QString() : QString::fromUtf8(length->second);
    const QString dots = QString::fromUtf8(kDots[std::clamp<std::size_t>(static_cast<std::size_t>(p.dots), 0, std::size(kDots) - 1)]);
    return sparse + dash + dots;
}

QString lookName(const LineLook& look, Ink ink) {
    if (ink == Ink::BlackAndWhite) return lineName(look.pattern);
    // The colour's own name, also where paper shows it darker.
    Color named = look.colour;
    for (const Color c : kPenColours)
        if (readableOnWhite(c) == look.colour) named = c;
    return look.pattern == 0 ? colourName(named) : colourName(named) + u' ' + lineName(look.pattern);
}

QString pageCaption(const Scene& scene, Caption caption, Ink ink) {
    switch (caption) {
        case Caption::Description: return pictureDescription(scene, ink);
        case Caption::Equations: return pictureTitle(scene);
        case Caption::None: break;
    }
    return {};
}

QString saveFilter(PictureFormat format) {
    static constexpr std::pair<PictureFormat, const char*> kNames[] = {
        {PictureFormat::ScreenPng, "Obrázek PNG"},
        {PictureFormat::PrintPng, "Obrázek PNG pro tisk (300 dpi)"},
        {PictureFormat::Svg, "Vektorový obrázek SVG"},
        {PictureFormat::SvgBlackAndWhite, "Vektorový obrázek SVG černobíle"},
        {PictureFormat::Pdf, "Dokument PDF"},
        {PictureFormat::PdfBlackAndWhite, "Dokument PDF černobíle"},
    };
    constexpr auto kFormatOf = &std::pair<PictureFormat, const char*>::first;
    static_assert(std::ranges::all_of(kPictureFormats, [kFormatOf](PictureFormat f) { return rowOf(kNames, f, kFormatOf).second != nullptr; }),
                  "every save type has its name");
    return QStringLiteral("%1 (*.%2)").arg(QString::fromUtf8(rowOf(kNames, format, kFormatOf).second), suffixOf(format));
}

QString reasonOf(const WriteFailure& failure) {
    struct Reason {
        WriteProblem problem;
        const char* text;
    };
    static constexpr Reason kReasons[] = {
        {WriteProblem::NoFolder, "Složka, do které se má soubor uložit, neexistuje."},
        {WriteProblem::NoPermission, "Do této složky nebo do tohoto souboru nemáte oprávnění zapisovat."},
        {WriteProblem::ReadOnlyMedium, "Disk nebo médium je jen pro čtení."},
        {WriteProblem::DiskFull, "Na disku není dost volného místa."},
        {WriteProblem::NameRefused,
         "Systém souborů odmítl název souboru: obsahuje znak, který nepovoluje (například \\ / : * ? \" < > |)."},
        {WriteProblem::FileInUse, "Soubor je otevřený v jiném programu. Zavřete ho a zkuste to znovu."},
        {WriteProblem::NotEncoded,
         "Obrázek nelze převést do zvoleného typu souboru, nejspíš je pro něj příliš velký. Zvolte jiný typ souboru."},
    };
    if (failure.problem == WriteProblem::NameTooLong) return nameTooLongHint({failure.nameLimit, failure.limitInBytes});
    for (const Reason& reason : kReasons)
        if (reason.problem == failure.problem) return QString::fromUtf8(reason.text);
    const QString system = failure.systemText.trimmed();
    return system.isEmpty() ? QStringLiteral("Soubor se nepodařilo zapsat z neznámého důvodu.")
                            : QStringLiteral("Soubor se nepodařilo zapsat (systém hlásí: %1).").arg(system);
}

QString saveFailed(const QString& path, const WriteFailure& failure) {
    return QStringLiteral("Obrázek se nepodařilo uložit do souboru %1:\n%2").arg(path, reasonOf(failure));
}

QString printFailed(const std::optional<WriteFailure>& toFile) {
    const QString failed = QStringLiteral("Tisk se nepodařilo zahájit.");
    return toFile ? failed + u'\n' + reasonOf(*toFile) : failed;
}

QStringList openFilters() {
    return {QStringLiteral("Kresba Lomivky nebo obrázek s kresbou (*.lomivka *.png *.svg *.pdf)"),
            QString::fromUtf8(kLessonFilter), QStringLiteral("Všechny soubory (*)")};
}

QString lessonTooLarge(std::size_t mostDrawings) {
    return QStringLiteral("Kresbu nelze uložit: má víc grafů než %1 nebo příliš dlouhé údaje. "
                          "Smažte obrázek (Mazání) a kreslete znovu.")
        .arg(mostDrawings);
}

QString lessonSaveFailed(const QString& path, const WriteFailure& failure) {
    return QStringLiteral("Kresbu se nepodařilo uložit do souboru %1:\n%2").arg(path, reasonOf(failure));
}

QString openFailed(const QString& path, const LessonReadFailure& failure) {
    struct Reason {
        LessonProblem problem;
        const char* text;
    };
    static constexpr Reason kReasons[] = {
        {LessonProblem::Missing, "Soubor neexistuje."},
        {LessonProblem::TooLarge, "Soubor je příliš velký, kresba Lomivky je mnohem menší."},
        {LessonProblem::Empty, "Soubor je prázdný."},
        {LessonProblem::NotALesson, "Soubor není kresba Lomivky ani obrázek, který Lomivka uložila."},
        {LessonProblem::PictureWithout, "Obrázek neuložila Lomivka, nenese proto žádnou kresbu."},
        {LessonProblem::Damaged, "Soubor je poškozený nebo neúplný."},
        {LessonProblem::NewerVersion, "Kresbu uložila novější verze Lomivky. Otevřete ji v novější verzi."},
        {LessonProblem::TooManyDrawings, "Kresba má příliš mnoho grafů."},
    };
    QString reason = QStringLiteral("Soubor se nepodařilo přečíst (systém hlásí: %1).").arg(failure.systemText.trimmed());
    if (failure.problem == LessonProblem::InvalidDrawing)
        reason = QStringLiteral("Graf č. %1 v souboru nemá platná čísla, soubor je poškozený.").arg(failure.drawing + 1);
    for (const Reason& r : kReasons)
        if (r.problem == failure.problem) reason = QString::fromUtf8(r.text);
    return QStringLiteral("Kresbu ze souboru %1 nelze otevřít:\n%2\nObrázek i pole zůstaly, jak byly.").arg(path, reason);
}

QString lessonOpenedAnnouncement(const QString& fileName, std::size_t drawings) {
    return QStringLiteral("Otevřena kresba %1, %2").arg(fileName, graphCount(drawings));
}

std::span<const MissingTranslation> qtTranslationGaps() {
    static constexpr MissingTranslation kGaps[] = {
        {"QPrintSettingsOutput", "Off", "Vypnuto"},
        {"QPrintSettingsOutput", "Long side binding", "Vazba na delší straně"},
        {"QPrintSettingsOutput", "Short side binding", "Vazba na kratší straně"},
        {"QPrintSettingsOutput", "Pages", "Strany"},
        {"QPrintSettingsOutput", "Double Sided Printing", "Oboustranný tisk"},
        {"QPrintSettingsOutput",
         "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
         "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
         "Zadejte strany nebo rozsahy oddělené čárkami. Rozsah tvoří dvě čísla oddělená pomlčkou. "
         "Například 3,5-7,9 vytiskne strany 3, 5, 6, 7 a 9."},
        {"QPrintPropertiesWidget", "Advanced", "Rozšířené"},
        {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
         "Některé volby si odporují. Opravte je, prosím."},
        // File types in Qt's file dialog.
        {"QAbstractFileIconProvider", "Folder", "Složka"},
        {"QAbstractFileIconProvider", "File Folder", "Složka"},  // Windows' word
        {"QAbstractFileIconProvider", "Drive", "Jednotka"},
        {"QAbstractFileIconProvider", "File", "Soubor"},
        {"QAbstractFileIconProvider", "%1 File", "Soubor %1"},
        {"QAbstractFileIconProvider", "Unknown", "Neznámý"},
    };
    return kGaps;
}

QString nameTooLongHint(const NameLimit& limit) {
    const QString most = limit.inBytes
                             ? QStringLiteral("nejvýše %1 bajtů; písmeno s diakritikou zabere dva").arg(limit.length)
                             : QStringLiteral("nejvýše %1 znaků").arg(limit.length);
    return QStringLiteral("Název souboru je příliš dlouhý: systém souborů dovoluje %1.").arg(most);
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

QString sweptCoefficient(long double a) {
    const auto v = static_cast<double>(a);
    // Two decimals while they say something, else three significant digits.
    const QString number = std::fabs(v) < 1e6 ? QString::number(v, 'f', 2) : QString::number(v, 'g', 3);
    return QStringLiteral("a = ") + (number == QStringLiteral("-0.00") ? QStringLiteral("0.00") : number);
}

}  // namespace lomivka::texts
