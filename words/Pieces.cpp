// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pieces.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "engine/GraphCounter.h"

namespace lomivka::words {

namespace {

// The pens' names, in the order of the pen table.
constexpr const char* kPenColourNames[] = {"černá", "červená", "zelená",        "modrá",    "žlutá",
                                           "šedá",  "fialová", "tmavě červená", "purpurová"};
static_assert(std::size(kPenColourNames) == std::size(kPenColours), "a name for every pen");

// Longer values are cut to this many UTF-16 units, the last an ellipsis.
constexpr std::size_t kShownValueLength = 24;

// The code point starting at `at`, and how many bytes it takes; a byte that starts none
// stands for itself.
struct CodePoint {
    char32_t value;
    std::size_t bytes;
};
CodePoint codePointAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const std::size_t bytes = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
    if (bytes == 1 || at + bytes > text.size()) return {lead, 1};
    char32_t value = lead & (0x7f >> bytes);
    for (std::size_t i = 1; i < bytes; ++i) value = value << 6 | (byte(at + i) & 0x3f);
    return {value, bytes};
}

// White space as the windows trim it: the separators and the controls among them.
bool isSpace(char32_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0d) || c == 0x85 || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x3000;
}

std::string zeros(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), '0'); }

// A computed magnitude to three significant digits with a decimal comma; far from 1 as a
// power of ten ("3,16·10⁻¹⁵⁰"). A field that reads as infinity (an exponent past any text's
// length) makes magnitudes of 0 and of infinity.
std::string pageMagnitude(Magnitude m) {
    if (!std::isfinite(m.log10)) return m.log10 < 0 ? "0" : "∞";
    const RoundedMagnitude r = roundedMagnitude(m);
    const std::string& digits = r.digits;
    const auto withComma = [&](int integerDigits) {
        const auto whole = static_cast<std::size_t>(integerDigits);
        return whole >= digits.size() ? digits + zeros(integerDigits - static_cast<int>(digits.size()))
                                      : digits.substr(0, whole) + ',' + digits.substr(whole);
    };
    if (r.exponent >= 0 && r.exponent < 6) return withComma(r.exponent + 1);
    if (r.exponent < 0 && r.exponent >= -3) return "0," + zeros(-r.exponent - 1) + digits;
    static constexpr const char* kSuperscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string power = r.exponent < 0 ? "⁻" : "";
    for (const char digit : std::to_string(std::abs(r.exponent))) power += kSuperscripts[digit - '0'];
    return withComma(1) + "·10" + power;
}

// Enough for any value a field or a curve can hold, few enough to be taken in by ear.
constexpr int kSpokenDigits = 4;
// Plain decimals from 0.0001 up to a million; beyond, a power of ten.
constexpr int kSmallestPlainExponent = -4;
constexpr int kLargestPlainExponent = 5;

// "4 celá 47": the whole part and the decimals, as a Czech speaker says a decimal.
std::string spokenDecimal(const std::string& whole, const std::string& decimals) {
    return decimals.empty() ? whole : whole + " celá " + decimals;
}

std::string spokenMagnitude(Magnitude m) {
    if (!std::isfinite(m.log10)) return m.log10 < 0 ? "0" : "nekonečno";
    const RoundedMagnitude r = roundedMagnitude(m, kSpokenDigits);
    const std::string& digits = r.digits;
    if (r.exponent >= 0 && r.exponent <= kLargestPlainExponent) {
        const auto whole = static_cast<std::size_t>(r.exponent + 1);
        return whole >= digits.size() ? digits + zeros(r.exponent + 1 - static_cast<int>(digits.size()))
                                      : spokenDecimal(digits.substr(0, whole), digits.substr(whole));
    }
    if (r.exponent < 0 && r.exponent >= kSmallestPlainExponent)
        return spokenDecimal("0", zeros(-r.exponent - 1) + digits);
    const std::string power = r.exponent < 0 ? "minus " + std::to_string(-r.exponent) : std::to_string(r.exponent);
    return spokenDecimal(digits.substr(0, 1), digits.substr(1)) + " krát 10 na " + power;
}

}  // namespace

const Voice kPageVoice{"y = x²", "±", "-", pageMagnitude};
const Voice kSpokenVoice{"y rovná se x na druhou", "plus minus ", "minus ", spokenMagnitude};

Plural pluralOf(std::size_t n) { return n == 1 ? Plural::One : n >= 2 && n <= 4 ? Plural::Few : Plural::Many; }

std::string_view formFor(std::size_t n, const Forms& forms) {
    switch (pluralOf(n)) {
        case Plural::One: return forms.one;
        case Plural::Few: return forms.few;
        case Plural::Many: break;
    }
    return forms.many;
}

std::string graphCount(std::size_t n) { return std::to_string(n) + ' ' + std::string(formFor(n, {"graf", "grafy", "grafů"})); }

std::string further(std::size_t n) {
    return std::string(formFor(n, {"další", "další", "dalších"})) + ' ' + graphCount(n);
}

std::string furtherGraphs(std::size_t n) { return "a " + further(n); }

std::string colourName(Colour c) {
    const auto* pen = std::find(std::begin(kPenColours), std::end(kPenColours), c);
    if (pen != std::end(kPenColours)) return kPenColourNames[pen - std::begin(kPenColours)];
    static constexpr char kHex[] = "0123456789abcdef";
    std::string code = "#";
    for (const std::uint8_t channel : {c.r, c.g, c.b}) code += {kHex[channel >> 4], kHex[channel & 0xf]};
    return code;
}

std::string_view openingWords(Opening opening) { return opening == Opening::Up ? "otevřená nahoru" : "otevřená dolů"; }

std::string steepnessWords(Steepness steepness, const Voice& voice) {
    switch (steepness) {
        case Steepness::Flatter: return std::string("plošší než ") + voice.unit;
        case Steepness::AsSteep: return std::string("stejně strmá jako ") + voice.unit;
        case Steepness::Steeper: return std::string("strmější než ") + voice.unit;
    }
    return {};
}

std::string shapeSentence(const SceneDrawing& d, const Voice& voice, bool exit) {
    if (d.progress.step < DrawingStep::Curve) return "křivku nenakreslila chyba";
    const CurveShape shape = shapeOf(d.input);
    const bool up = shape.opening == Opening::Up;
    std::vector<std::string> words{std::string(openingWords(shape.opening)), steepnessWords(shape.steepness, voice)};
    if (exit) {
        const std::string value = voice.magnitude(shape.at);
        switch (shape.exit) {
            case CurveExit::TopOrBottom:
                words.push_back(std::string("z obrázku vychází ") + (up ? "horním" : "dolním") + " okrajem u x = " +
                                voice.plusMinus + value);
                break;
            case CurveExit::Sides:
                words.push_back(std::string("z obrázku vychází bočními okraji u y = ") + (up ? "" : voice.minus) + value);
                break;
            case CurveExit::Corners:
                words.push_back(std::string("z obrázku vychází ") + (up ? "horními" : "dolními") + " rohy");
                break;
        }
    }
    if (d.progress.step != DrawingStep::Done) words.emplace_back("kreslení přerušila chyba");
    return joined(words, ", ");
}

std::string trimmed(std::string_view text) {
    std::size_t begin = 0, end = 0;
    bool inked = false;
    for (std::size_t at = 0; at < text.size();) {
        const CodePoint c = codePointAt(text, at);
        if (!isSpace(c.value)) {
            if (!inked) begin = at;
            inked = true;
            end = at + c.bytes;
        }
        at += c.bytes;
    }
    return std::string(text.substr(begin, end - begin));
}

std::string shown(std::string_view text) {
    const std::string s = trimmed(text);
    const auto unitsOf = [](const CodePoint& c) -> std::size_t { return c.value >= 0x10000 ? 2 : 1; };
    std::size_t units = 0;
    for (std::size_t at = 0; at < s.size(); at += codePointAt(s, at).bytes) units += unitsOf(codePointAt(s, at));
    if (units <= kShownValueLength) return s;
    // Whole characters up to one short of the length: a pair of UTF-16 units is not split.
    std::size_t kept = 0, bytes = 0;
    while (bytes < s.size()) {
        const CodePoint c = codePointAt(s, bytes);
        if (kept + unitsOf(c) > kShownValueLength - 1) break;
        kept += unitsOf(c);
        bytes += c.bytes;
    }
    return s.substr(0, bytes) + "…";
}

std::string capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

}  // namespace lomivka::words
