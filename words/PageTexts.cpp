// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TableRow.h"
#include "PageTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "Pieces.h"
#include "engine/GraphCounter.h"

namespace lomivka::words {

// There is no default label, so a compiler that checks enum switches can point out a Field that
// has no message.
std::string fieldMessage(Field field) {
    switch (field) {
        case Field::A: return "Chybně zadaný údaj a";
        case Field::XMin: return "Chybně zadaný údaj Xmin";
        case Field::XMax: return "Chybně zadaný údaj Xmax";
        case Field::YMin: return "Chybně zadaný údaj Ymin";
        case Field::YMax: return "Chybně zadaný údaj Ymax";
    }
    // Reached only by a value outside the enumerators, which gives an empty text.
    return {};
}

// These texts are English, unlike the Czech field messages above.
std::string faultMessage(FaultKind kind) {
    switch (kind) {
        case FaultKind::InvalidOperation: return "Invalid floating point operation";
        case FaultKind::Overflow: return "Floating point overflow";
        case FaultKind::DivisionByZero: return "Floating point division by zero";
    }
    return {};
}

namespace {

// How many a page's texts name one by one: the title, the caption and the legend.
constexpr std::size_t kNamedOnPage = 50;

// Texts for speech are SpokenTexts.cpp's; these are for the page.
std::string curve(const SceneDrawing& d) { return "y = " + shown(d.texts.a) + "·x²"; }

// Works from the texts of the entries, not from parsed numbers, so the caller passes the
// EntryTexts of the drawing it describes.
std::string limits(const EntryTexts& t) {
    return "x od " + shown(t.xMin) + " do " + shown(t.xMax) + ", y od " + shown(t.yMin) + " do " + shown(t.yMax);
}

// The scene's drawings, the first named one by one.
struct Drawings {
    // Both vectors point at the scene's drawings and own nothing, so a Drawings must not outlive
    // the scene or a change of it.
    std::vector<const SceneDrawing*> named;
    std::vector<const SceneDrawing*> rest;

    // Keeps the scene's order and fills named first: 53 drawings give 50 named and 3 in rest. So
    // rest has members only when named is full, and an empty named means a scene with no drawings.
    explicit Drawings(const Scene& scene) {
        for (const SceneDrawing* d : scene.drawings()) (named.size() < kNamedOnPage ? named : rest).push_back(d);
    }
};

}  // namespace

// Joins one item for each named drawing, then the count of the others, the limits and the vertex.
// Limits that all drawings share are said once at the end; otherwise each item carries its own.
// With more than one drawing the total count goes in front.
std::string pictureDescription(const Scene& scene, Ink ink) {
    const Drawings drawings(scene);
    if (drawings.named.empty()) return {};
    const bool shared = scene.sameLimits();
    // Looks are matched to drawings by position, so they have to come in the scene's order.
    const std::vector<LineLook> looks = drawingLooks(scene, ink);
    std::vector<std::string> items;
    for (const SceneDrawing* d : drawings.named) {
        // items holds one entry for each drawing already done, so its size is the index of this
        // one. It must be read before the push_back below.
        std::string named = curve(*d) + ' ' + lookName(looks.at(items.size()), ink) + " (" + shapeSentence(*d, kPageVoice) + ')';
        if (!shared) named += ", " + limits(d->texts);
        items.push_back(std::move(named));
    }
    std::string text = joined(items, "; ");
    if (!drawings.rest.empty()) text += ' ' + furtherGraphs(drawings.rest.size());
    // With the same limits everywhere, the first drawing's speak for all; named is not empty here
    // because of the early return.
    if (shared) text += "; " + limits(drawings.named.front()->texts);
    // Singular or plural follows the count of the whole scene, not only of the named drawings.
    text += scene.drawingCount() == 1 ? "; vrchol v počátku" : "; vrcholy v počátku";
    return scene.drawingCount() == 1 ? text : graphCount(scene.drawingCount()) + ": " + text;
}

// The short form of the description: equations only, without looks, shapes or limits, and so
// without need of an ink.
std::string pictureTitle(const Scene& scene) {
    const Drawings drawings(scene);
    std::vector<std::string> curves;
    for (const SceneDrawing* d : drawings.named) curves.push_back(curve(*d));
    std::string text = joined(curves, ", ");
    if (!drawings.rest.empty()) text += ' ' + furtherGraphs(drawings.rest.size());
    return text;
}

// Lines come in a fixed order: one for each named drawing with its look, then the grouped rest,
// then the shared limits. With shared limits the third member holds a shorter text, "a = …", and
// the last line's third member gives the equation and range those short texts leave out. With
// differing limits the third member stays empty and every named line states its own range.
std::vector<LegendLine> legendOf(const Scene& scene, Ink ink) {
    const Drawings drawings(scene);
    const bool shared = scene.sameLimits();
    const std::vector<LineLook> looks = drawingLooks(scene, ink);
    std::vector<LegendLine> legend;
    for (std::size_t i = 0; i < drawings.named.size(); ++i) {
        const SceneDrawing& d = *drawings.named[i];
        legend.push_back({shared ? curve(d) : curve(d) + ", " + limits(d.texts), looks.at(i),
                          shared ? "a = " + shown(d.texts.a) : std::string()});
    }
    // Past those, every value still, in a line for each colour (in black and white, one line):
    // the lines' patterns tell them apart on the page, the sample cannot.
    std::vector<std::pair<Colour, std::vector<const SceneDrawing*>>> groups;
    // Groups stand in the order in which their colours first appear, and the members keep the
    // scene's order.
    for (const SceneDrawing* d : drawings.rest) {
        // Without colour every drawing gets the same key, which is what leaves a single group.
        const Colour colour = ink == Ink::Colour ? d->pen : clBlack;
        auto group = std::find_if(groups.begin(), groups.end(), [colour](const auto& g) { return g.first == colour; });
        // insert may move the vector's storage, so the iterator it returns replaces the old one
        // before group is used.
        if (group == groups.end()) group = groups.insert(groups.end(), {colour, {}});
        group->second.push_back(d);
    }
    // A group has no single look to show, so its line carries nullopt in place of a sample.
    for (const auto& [colour, members] : groups) {
        std::vector<std::string> values;
        for (const SceneDrawing* d : members) values.push_back(shown(d->texts.a));
        std::string line = further(members.size());
        if (ink == Ink::Colour) line += " (" + colourName(colour) + ", přerušované čáry)";
        line += ": y = a·x² pro a = " + joined(values, ", ");
        legend.push_back({capitalised(std::move(line)), std::nullopt, {}});
    }
    // The check for an empty named guards front(), which has no defined result on an empty vector.
    if (shared && !drawings.named.empty()) {
        const std::string range = limits(drawings.named.front()->texts);
        legend.push_back({range, std::nullopt, "y = a·x², " + range});
    }
    return legend;
}

// Solid, dotted and long-and-short lines are named at once; only a dashed one goes on to the
// tables below, where its dash length picks the adverb and its dots the noun. A sparse line with
// dash 24 and one dot becomes "řídce dlouze čerchovaná". An index past the patterns makes at()
// throw.
std::string lineName(std::size_t pattern) {
    const LinePattern& p = linePatterns().at(pattern);
    const std::string sparse = p.sparse ? "řídce " : "";
    switch (p.kind) {
        case LinePattern::Kind::Solid: return "plná";
        case LinePattern::Kind::Dotted: return sparse + "tečkovaná";
        case LinePattern::Kind::LongAndShort: return "střídavě dlouze a krátce čárkovaná";
        case LinePattern::Kind::Dashed: break;
    }
    // A dash of 12 is the ordinary length and gets no adverb. A length missing here gets none
    // either, so a new dash length needs a row to be told apart by name.
    static constexpr std::pair<int, const char*> kLengths[] = {{6, "krátce "}, {12, ""}, {24, "dlouze "}, {36, "velmi dlouze "}};
    static constexpr const char* kDots[] = {"čárkovaná", "čerchovaná", "dvojitě čerchovaná", "trojitě čerchovaná",
                                            "čtyřnásobně čerchovaná", "pětinásobně čerchovaná"};
    const auto length = std::find_if(std::begin(kLengths), std::end(kLengths), [&p](const auto& l) { return l.first == p.dash; });
    const std::string dash = length == std::end(kLengths) ? "" : length->second;
    // The index is the number of dots, from 0 for plain dashes. More dots than the table knows
    // take the last name: 7 is clamped to 5, so the read stays inside the array.
    return sparse + dash + kDots[std::clamp<std::size_t>(static_cast<std::size_t>(p.dots), 0, std::size(kDots) - 1)];
}

// In black and white the pattern alone names the line; in colour the pattern is added only when it
// is not 0.
std::string lookName(const LineLook& look, Ink ink) {
    if (ink == Ink::BlackAndWhite) return lineName(look.pattern);
    // The colour's own name, also where paper shows it darker.
    Colour named = look.colour;
    // Undoes readableOnWhite by trying each pen colour and comparing the result. If none matches,
    // the look's own colour is kept; if several do, the last one counts.
    for (const Colour c : kPenColours)
        if (readableOnWhite(c) == look.colour) named = c;
    return look.pattern == 0 ? colourName(named) : colourName(named) + ' ' + lineName(look.pattern);
}

// The ink matters only for the description, since the equations name no colour or pattern.
std::string pageCaption(const Scene& scene, Caption caption, Ink ink) {
    switch (caption) {
        case Caption::Description: return pictureDescription(scene, ink);
        case Caption::Equations: return pictureTitle(scene);
        case Caption::None: break;
    }
    return {};
}

std::string valuesTableColumn(std::string_view a) { return "y pro a = " + std::string(a); }

std::string valuesTableRow(std::string_view x) { return "x = " + std::string(x); }

// Each pair is a menu label and its key. The '&' that marks a mnemonic in a label is dropped, as a
// tooltip would show it as it stands: "&Tisk" with "Ctrl+P" becomes "Tisk (Ctrl+P)". An empty key
// leaves out the brackets.
std::string pictureToolTip(const std::vector<std::pair<std::string, std::string>>& commands) {
    std::vector<std::string> named;
    for (const auto& [label, key] : commands) {
        std::string name;
        std::copy_if(label.begin(), label.end(), std::back_inserter(name), [](char c) { return c != '&'; });
        if (!key.empty()) name += " (" + key + ')';
        named.push_back(std::move(name));
    }
    // A command a line: the whole menu is wider than a small screen in one.
    return "Pravým tlačítkem myši nebo klávesou Menu:\n" + joined(named, "\n");
}

// Gives a name and a pattern in the form file dialogs read, "name (*.suffix)". The suffix comes
// from kPictureFormatInfo, so it is not repeated in the names here.
std::string saveFilter(PictureFormat format) {
    static constexpr std::pair<PictureFormat, const char*> kNames[] = {
        {PictureFormat::ScreenPng, "Obrázek PNG"},
        {PictureFormat::PrintPng, "Obrázek PNG pro tisk (300 dpi)"},
        {PictureFormat::Svg, "Vektorový obrázek SVG"},
        {PictureFormat::SvgBlackAndWhite, "Vektorový obrázek SVG černobíle"},
        {PictureFormat::Pdf, "Dokument PDF"},
        {PictureFormat::PdfBlackAndWhite, "Dokument PDF černobíle"},
    };
    // The member by which rowOf finds a row, shared by the compile-time check and the lookup at
    // run time.
    static constexpr auto kFormatOf = &std::pair<PictureFormat, const char*>::first;
    static_assert(std::ranges::all_of(kPictureFormats, [](PictureFormat f) { return rowOf(kNames, f, kFormatOf).second != nullptr; }),
                  "every save type has its name");
    return std::string(rowOf(kNames, format, kFormatOf).second) + " (*." +
           rowOf(kPictureFormatInfo, format, &PictureFormatInfo::format).suffix + ')';
}

// Picks the text in three steps: a name that is too long, then the table, then whatever the system
// reported. A problem without a row therefore still gives a sentence, and one with a row never
// shows the system's text.
std::string reasonOf(const WriteFailure& failure) {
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
    // Handled apart from the table because its text contains the limit carried by the failure.
    if (failure.problem == WriteProblem::NameTooLong) return nameTooLongHint({failure.nameLimit, failure.limitInBytes});
    for (const Reason& reason : kReasons)
        if (reason.problem == failure.problem) return reason.text;
    const std::string system = trimmed(failure.systemText);
    return system.empty() ? "Soubor se nepodařilo zapsat z neznámého důvodu."
                          : "Soubor se nepodařilo zapsat (systém hlásí: " + system + ").";
}

std::string saveFailed(std::string_view path, const WriteFailure& failure) {
    return "Obrázek se nepodařilo uložit do souboru " + std::string(path) + ":\n" + reasonOf(failure);
}

// Without a failure passed in, only the general sentence is returned; with one, its reason follows
// on a second line.
std::string printFailed(const std::optional<WriteFailure>& toFile) {
    const std::string failed = "Tisk se nepodařilo zahájit.";
    return toFile ? failed + '\n' + reasonOf(*toFile) : failed;
}

// A limit in bytes needs the remark on diacritics, because counting letters misleads there: 200
// letters, 60 of them accented, take 260 bytes and exceed a limit of 255.
std::string nameTooLongHint(const NameLimit& limit) {
    const std::string length = std::to_string(limit.length);
    const std::string most = limit.inBytes ? "nejvýše " + length + " bajtů; písmeno s diakritikou zabere dva"
                                           : "nejvýše " + length + " znaků";
    return "Název souboru je příliš dlouhý: systém souborů dovoluje " + most + '.';
}

namespace {

// A positive finite value's decimal digits, exactly, and the power of ten of the first.
struct Decimal {
    // Digits without the decimal point, which belongs after the first: 12.375 is "12375" followed
    // by zeros, with exponent 1.
    std::string digits;
    int exponent;
};
Decimal exactDecimal(double v) {
    // Enough digits for any double's exact expansion.
    char text[1100];
    // A double has at most 767 significant digits, so 1070 after the point lose nothing and
    // to_chars never rounds here. Rounding happens once, in roundedDigits. The longest text, 1 + 1
    // + 1070 digits and point plus "e-308", is 1077 characters and fits the buffer.
    const auto written = std::to_chars(std::begin(text), std::end(text), v, std::chars_format::scientific, 1070);
    const std::string_view s(text, static_cast<std::size_t>(written.ptr - text));
    const std::size_t e = s.find('e');
    Decimal d{{}, 0};
    std::copy_if(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(e), std::back_inserter(d.digits), [](char c) { return c != '.'; });
    // Starts after the 'e' and its sign, because from_chars does not accept a '+'. The sign is
    // applied on the next line.
    std::from_chars(s.data() + e + 2, s.data() + s.size(), d.exponent);
    if (s[e + 1] == '-') d.exponent = -d.exponent;
    return d;
}

// The first `count` digits (zeros past the last), the last rounded half away from zero as the
// windows' number formatting rounds; one digit more when rounding carried past the first.
std::string roundedDigits(const std::string& digits, std::ptrdiff_t count) {
    // The value is then at least a whole place below the last digit kept, too small to round up to
    // it.
    if (count < 0) return "0";
    std::string kept = digits.substr(0, static_cast<std::size_t>(count));
    kept.resize(static_cast<std::size_t>(count), '0');
    // The digits are exact, so the first one dropped decides alone: 5 or more means at least half.
    if (static_cast<std::size_t>(count) < digits.size() && digits[static_cast<std::size_t>(count)] >= '5') {
        auto digit = kept.rbegin();
        // Carries through trailing nines. "999" followed by a 6 turns to "000" and then gets a 1
        // in front, "1000". With count 0 the loop has nothing to pass and the result is "1".
        for (; digit != kept.rend() && *digit == '9'; ++digit) *digit = '0';
        if (digit == kept.rend()) kept.insert(kept.begin(), '1');
        else ++*digit;
    }
    return kept.empty() ? "0" : kept;
}

// "-1.25": two decimals.
std::string withTwoDecimals(double v) {
    // Writes the value as a whole number of hundredths. 12.375 has exponent 1, so 4 digits are
    // kept: "1237" rounds up to "1238", later "12.38".
    std::string hundredths = v == 0 ? "0" : [&] {
        const Decimal d = exactDecimal(std::fabs(v));
        return roundedDigits(d.digits, d.exponent + 3);
    }();
    // Padding to three digits leaves one before the point: "5" becomes "005" and then "0.05".
    if (hundredths.size() < 3) hundredths.insert(0, 3 - hundredths.size(), '0');
    hundredths.insert(hundredths.size() - 2, 1, '.');
    // The sign comes from v, not from the rounded digits, so -0.004 gives "-0.00";
    // sweptCoefficient removes that sign.
    return (v < 0 ? "-" : "") + hundredths;
}

// "1.23e+06": three significant digits, as a power of ten (the values given are a million and more).
std::string withThreeDigits(double v) {
    // Must come first: exactDecimal looks for an 'e' and digits, which infinities and NaN do not
    // have.
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : v < 0 ? "-inf" : "inf";
    const Decimal d = exactDecimal(std::fabs(v));
    std::string kept = roundedDigits(d.digits, 3);
    // A carry past the first digit raises the power by one. 9999999 keeps "999", rounds to "1000"
    // and has exponent 7 in place of 6; cut to three digits and stripped of zeros it reads
    // "1e+07".
    const int exponent = d.exponent + (kept.size() > 3 ? 1 : 0);
    kept.resize(3);
    while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
    const std::string mantissa = kept.size() > 1 ? kept.substr(0, 1) + '.' + kept.substr(1) : kept;
    // The power is written with at least two digits, hence the added "0" for a single one.
    const std::string power = std::to_string(std::abs(exponent));
    return (v < 0 ? "-" : "") + mantissa + (exponent < 0 ? "e-" : "e+") + (power.size() < 2 ? "0" : "") + power;
}

}  // namespace

// The choice is made on the value before rounding, so 999999.999 still takes the first form and
// reads "1000000.00". NaN fails the comparison and goes to withThreeDigits, which can write it.
std::string sweptCoefficient(long double a) {
    const auto v = static_cast<double>(a);
    // Two decimals while they say something, else three significant digits.
    const std::string number = std::fabs(v) < 1e6 ? withTwoDecimals(v) : withThreeDigits(v);
    return "a = " + (number == "-0.00" ? std::string("0.00") : number);
}

// The first filter takes in pictures as well as lesson files, since a saved picture can carry a
// drawing.
std::vector<std::string> openFilters() {
    return {"Kresba Lomivky nebo obrázek s kresbou (*.lomivka *.png *.svg *.pdf)", kLessonFilter, "Všechny soubory (*)"};
}

// One message serves both causes, too many graphs and too long entries; the caller supplies the
// limit it applies.
std::string lessonTooLarge(std::size_t mostDrawings) {
    return "Kresbu nelze uložit: má víc grafů než " + std::to_string(mostDrawings) +
           " nebo příliš dlouhé údaje. Smažte obrázek (Mazání) a kreslete znovu.";
}

std::string lessonSaveFailed(std::string_view path, const WriteFailure& failure) {
    return "Kresbu se nepodařilo uložit do souboru " + std::string(path) + ":\n" + reasonOf(failure);
}

// Starts from the system's report and replaces it when something more exact is known: the number
// of the faulty drawing, or a row of the table. The last sentence promises that picture and fields
// are untouched, so a caller must not change either before the whole file has been read.
std::string openFailed(std::string_view path, const LessonReadFailure& failure) {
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
    std::string reason = "Soubor se nepodařilo přečíst (systém hlásí: " + trimmed(failure.systemText) + ").";
    if (failure.problem == LessonProblem::InvalidDrawing)
        reason = "Graf č. " + std::to_string(failure.drawing + 1) + " v souboru nemá platná čísla, soubor je poškozený.";
    for (const Reason& r : kReasons)
        if (r.problem == failure.problem) reason = r.text;
    return "Kresbu ze souboru " + std::string(path) + " nelze otevřít:\n" + reason + "\nObrázek i pole zůstaly, jak byly.";
}

std::string lessonOpenedAnnouncement(std::string_view fileName, std::size_t drawings) {
    return "Otevřena kresba " + std::string(fileName) + ", " + graphCount(drawings);
}

// The same lines stand in kHelpLines in ui/Unit2.cpp, so a change of wording concerns both. Empty
// strings are lines too and count towards the line number named below.
std::vector<std::string> helpLines() {
    // Line 8 counts the graphs the colour table tells apart; a test keeps the two in step.
    return {
        "     Program vykresluje grafy kvadratických funkcí v závislosti na hodnotě koeficientu a.",
        "     Meze na osách je nutno volit symetricky. ",
        "",
        "Volby:",
        "",
        "Kreslení - po zadání všech údajů se vykreslí graf.",
        "Nové zadání - volíme pouze jinou hodnotu a, při této volbě nelze volit jiné meze na osách,",
        "                       pak volba Kreslení . Grafy jsou odlišeny barevně pro prvních 10 grafů,",
        "                       pak už se vše kreslí stejnou barvou. Osy mají vždy stejnou barvu jako",
        "                       poslední graf.",
        "Mazání - možno začít vše od začátku včetně jiných mezí na osách, po zadání údajů stiskněte ",
        "              tlačítko Kreslení.",
        "Konec - ukončení aplikace.",
        "",
        "",
    };
}

}  // namespace lomivka::words
