// SPDX-License-Identifier: GPL-3.0-or-later
// One table of number texts and drawings whose results must come out bit for bit the same in
// every build of the program, on Linux and on Windows alike: the expected lines were computed
// once and are kept in data/arithmetic-table.txt. On a difference the test prints the whole
// table as this build computes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "ArithmeticTable.h"
#include "engine/GraphDrawing.h"
#include "engine/ReadNumber.h"

namespace lomivka {
namespace {

// The ten bytes of an extended value: sign and exponent, then the significand.
std::string bitsOf(Extended x) {
    // Reads an x86 extended value as it lies in memory, lowest byte first, so the loop runs from
    // byte 9 down to byte 0. The bytes past the tenth are padding with no defined content and are
    // left out. -2.5 gives c000:a000000000000000.
    const long double v = x.value();
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (int i = 9; i >= 0; --i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
        if (i == 8) out += ':';
    }
    return out;
}

// Keeps a running hash of every drawing call, so that two drawings compare without pixels
// (glyph shapes come from the system's fonts and may differ; coordinates and colours may not).
class HashingPicture final : public DrawingTarget, private Canvas {
public:
    HashingPicture(int w, int h) : w_(w), h_(h) {}
    int pixelWidth() const override { return w_; }
    int pixelHeight() const override { return h_; }
    // Enters the hash but not the count: calls covers canvas operations alone, while moving this
    // call among them still changes the hash.
    void makeVisible() override { mix(1); }
    Canvas& canvas() override { return *this; }

    std::uint64_t hash = 14695981039346656037ull;
    int calls = 0;

private:
    // Takes the eight bytes by shifting, lowest first, so the result does not depend on the
    // machine's byte order. The multiplication after each byte makes the order of the values count
    // as well as the values.
    void mix(std::uint64_t v) {
        for (int i = 0; i < 8; ++i, v >>= 8) hash = (hash ^ (v & 0xff)) * 1099511628211ull;
    }
    // The operation number goes in first, so that moveTo and lineTo to the same point hash
    // differently. Operations with fewer arguments mix zeros in their place.
    void call(int op, std::uint64_t a = 0, std::uint64_t b = 0) {
        ++calls;
        mix(static_cast<std::uint64_t>(op));
        mix(a);
        mix(b);
    }
    static std::uint64_t rgb(Colour c) { return std::uint64_t{c.r} << 16 | std::uint64_t{c.g} << 8 | c.b; }
    void setPenColour(Colour c) override { call(2, rgb(c)); }
    void setPenWidth(int p) override { call(3, static_cast<std::uint64_t>(p)); }
    void setFontSize(int p) override { call(4, static_cast<std::uint64_t>(p)); }
    void setFontColour(Colour c) override { call(5, rgb(c)); }
    // A negative coordinate converts modulo 2^64, the same on every build: -1 is mixed as eight
    // bytes of ff.
    void moveTo(Coord x, Coord y) override { call(6, static_cast<std::uint64_t>(x), static_cast<std::uint64_t>(y)); }
    void lineTo(Coord x, Coord y) override { call(7, static_cast<std::uint64_t>(x), static_cast<std::uint64_t>(y)); }
    void textOut(Coord x, Coord y, std::string_view text) override {
        call(8, static_cast<std::uint64_t>(x), static_cast<std::uint64_t>(y));
        // Plain char may be signed or unsigned depending on the platform; without the cast a byte
        // above 127 could be widened differently and change the hash.
        for (const char ch : text) mix(static_cast<unsigned char>(ch));
    }

    int w_, h_;
};

const char* faultName(FaultKind k) {
    switch (k) {
        case FaultKind::InvalidOperation: return "invalid";
        case FaultKind::Overflow: return "overflow";
        case FaultKind::DivisionByZero: return "zerodivide";
    }
    return "";
}

std::vector<std::string> numberTexts() {
    std::vector<std::string> texts = {
        "-2.5", "-5", "5", "-10", "10", "0.1", "1.5e-3", "-0.3", "2.675", "1e23", "8.98846567431158e307",
        "3.14159265358979323846264338327950288", "0.1234567890123456789012345678901234567890",
        "123456789012345678901234567890", "9223372036854775807", "18446744073709551615",
        "18446744073709551616", "99999999999999999999", "5.0000000000000000001", "5.000000000000000001",
        "1e4931", "1.18973149535723176502e4932", "1.18973149535723176508e4932", "1e-4930", "3.6e-4951",
        "1e-4950", "1e-4951", "7e-4952", "-1e-5119", "1e-5120", ".", "-.", "-e5", "5.", "1e5120",
        "0e5120", "-1e6000", "0.000001e-4940", "1e300", "1e-300", "4.9406564584124654e-324",
        "2e4932", "1e5000", "1" + std::string(5000, '0'), "0." + std::string(5000, '0') + "1e5000",
        "  +7.25E+2", "1e", "1.2.3", "-2,5", "\t1", "1 ",
    };
    // Decimals of every length and scale, the same on every build: a fixed linear congruence.
    std::uint64_t state = 12345;
    // Unsigned overflow wraps, which the congruence relies on. The low bits of such a state repeat
    // after short periods, so only the top 31 are used. Each call advances the state: adding,
    // dropping or reordering one changes every text after it, and with them the expected lines.
    const auto next = [&](std::uint64_t n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return (state >> 33) % n;
    };
    for (int i = 0; i < 400; ++i) {
        std::string t = next(2) ? "-" : "";
        for (std::uint64_t d = 1 + next(24); d > 0; --d) t += static_cast<char>('0' + next(10));
        // Puts the point zero to two characters before the end. A one-character text always gets
        // it at the end, which keeps the position from going below zero. "-7" can become ".-7", so
        // malformed texts are among the cases too.
        if (next(2)) t.insert(t.size() - next(t.size() > 1 ? 3 : 1), ".");
        // Two texts in three get an exponent, from -4950 to 4949. The cast comes before the
        // subtraction, which would wrap in unsigned arithmetic.
        if (next(3)) t += "e" + std::to_string(static_cast<long>(next(9900)) - 4950);
        texts.push_back(t);
    }
    return texts;
}

struct Drawing {
    EntryTexts texts;
    int w, h;
    std::int32_t counter;
};

std::vector<Drawing> drawings() {
    const EntryTexts inputs[] = {
        {"-2.5", "-5", "5", "-10", "10"},        {"1", "-5", "5", "-10", "10"},
        {"0.1", "-0.5", "0.5", "-0.5", "0.5"},   {"-2.5", "-1000", "1000", "-10", "10"},
        {"-2.5", "-1e9", "1e9", "-1e9", "1e9"},  {"-1e-18", "-9e18", "9e18", "-9e18", "9e18"},
        {"3.3e6", "-5", "5", "-10", "10"},       {"1.6e16", "-5", "5", "-10", "10"},
        {"1e17", "-5", "5", "-10", "10"},        {"1e4932", "-5", "5", "-10", "10"},
        {"-2.5", "-1e5120", "1e5120", "-10", "10"}, {"-2.5", "-1e19", "1e19", "-1e40", "1e40"},
        {"-2.5", "-5", "5", "-1e19", "1e19"},    {"1e-4940", "-1e-4940", "1e-4940", "-1e4000", "1e4000"},
        {"7", "-3.3e6", "3.3e6", "-12345.678", "12345.678"}, {"-1e300", "-1e-100", "1e-100", "-1e-300", "1e-300"},
    };
    // The second size is twice the first, the third 1.25 times it with the fraction dropped: 665 x
    // 441 becomes 831 x 551.
    const std::pair<int, int> sizes[] = {{665, 441}, {1330, 882}, {831, 551}};
    std::vector<Drawing> out;
    // The size varies fastest, so the three lines of one input stand together. The table is
    // compared by position, so this order is part of the expected result.
    for (const EntryTexts& t : inputs)
        for (const auto& [w, h] : sizes) out.push_back({t, w, h, 3});
    return out;
}

std::string computeTable() {
    std::ostringstream out;
    for (const std::string& t : numberTexts()) {
        out << "read \"" << t.substr(0, 60) << (t.size() > 60 ? "..." : "") << "\": ";
        // A value, a stopping position or a fault each end up on the one line begun above, so a
        // changed outcome does not shift the lines after it.
        try {
            const ReadResult r = readNumber(t);
            if (r.errorPosition != 0)
                out << "stops at " << r.errorPosition;
            else
                out << bitsOf(r.value);
        } catch (const FloatingPointFault& f) {
            out << faultName(f.kind());
        }
        out << '\n';
    }
    for (const Drawing& d : drawings()) {
        out << "draw " << d.texts.a << ' ' << d.texts.xMax << ' ' << d.texts.yMax << " on " << d.w << 'x' << d.h
            << ": ";
        // A new picture and counter for each drawing, so that no line depends on the drawings
        // before it.
        HashingPicture picture(d.w, d.h);
        GraphCounter counter;
        counter.set(d.counter);
        try {
            const ValidationResult v = validate(d.texts);
            if (const auto* in = std::get_if<PlotInput>(&v)) drawGraph(*in, d.texts, picture, counter);
            else out << "rejected ";
        } catch (const FloatingPointFault& f) {
            out << faultName(f.kind()) << " after ";
        }
        // Written after a rejection or a fault too, so the table also pins how much was drawn
        // before the fault. std::hex stays in force on the stream until std::dec undoes it;
        // otherwise the next drawing's width of 665 would print as 299.
        out << picture.calls << " calls, hash " << std::hex << picture.hash << std::dec << '\n';
    }
    return out.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline adds no empty line, so texts with and without one split alike.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(ArithmeticTable, SameBitsOnEveryBuild) {
    const std::string actual = computeTable();
    const std::vector<std::string> expected = linesOf(kArithmeticTable), got = linesOf(actual);
    // Runs to the end of the longer table, so lines missing or added at the end also count as
    // differences.
    for (std::size_t i = 0; i < std::max(expected.size(), got.size()); ++i) {
        const std::string e = i < expected.size() ? expected[i] : "(none)";
        const std::string a = i < got.size() ? got[i] : "(none)";
        if (e != a) {
            ADD_FAILURE() << "line " << i + 1 << ": expected\n  " << e << "\nbut this build gives\n  " << a
                          << "\nThe whole table as this build computes it:\n" << actual;
            // ADD_FAILURE does not leave the test by itself. Stopping at the first difference
            // prints the whole table once instead of once for every differing line.
            return;
        }
    }
}

}  // namespace
}  // namespace lomivka
