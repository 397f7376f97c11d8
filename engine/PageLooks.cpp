// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageLooks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <numeric>
#include <string>
#include <tuple>

#include "GraphCounter.h"

namespace lomivka {

namespace {

using Kind = LinePattern::Kind;

// Dashes of a length with dots between them: gaps of 6 between plain dashes, 4 around dots, 10
// when sparse.
LinePattern dashed(int dash, int dots, bool sparse = false) {
    const double gap = sparse ? 10 : dots == 0 ? 6 : 4;
    LinePattern p{Kind::Dashed, dash, dots, sparse, {double(dash), gap}};
    for (int i = 0; i < dots; ++i) p.lengths.insert(p.lengths.end(), {3, gap});
    return p;
}
LinePattern dotted(bool sparse) { return {Kind::Dotted, 0, 0, sparse, {3, sparse ? 10.0 : 5.0}}; }

std::vector<LinePattern> makeLinePatterns() {
    // The colours' own, by their place in the sequence.
    std::vector<LinePattern> patterns = {
        {},         dashed(12, 0),    dotted(false), dashed(12, 1), dashed(24, 0), dashed(6, 0),
        dashed(12, 2), dotted(true), {Kind::LongAndShort, 0, 0, false, {24, 4, 6, 4}},
    };
    // Then every other length, count of dots and spacing, the shorter first: a legend's sample
    // shows a pattern only as long as it is.
    std::vector<LinePattern> more;
    for (const int dash : {12, 24, 6, 36})
        for (const bool sparse : {false, true})
            for (int dots = 0; dots <= 5; ++dots) {
                LinePattern p = dashed(dash, dots, sparse);
                if (std::none_of(patterns.begin(), patterns.end(), [&](const LinePattern& q) { return q.lengths == p.lengths; }))
                    more.push_back(std::move(p));
            }
    std::stable_sort(more.begin(), more.end(), [](const LinePattern& x, const LinePattern& y) { return periodOf(x) < periodOf(y); });
    patterns.insert(patterns.end(), more.begin(), more.end());
    return patterns;
}

// A channel's linear light; a table, as every label and line of a page asks for it.
double linear(std::uint8_t channel) {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> values{};
        for (std::size_t v = 0; v < values.size(); ++v) {
            const double c = static_cast<double>(v) / 255.0;
            values[v] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return values;
    }();
    return table[channel];
}

}  // namespace

double periodOf(const LinePattern& p) { return std::accumulate(p.lengths.begin(), p.lengths.end(), 0.0); }

std::size_t placeInSequence(Colour pen) {
    const auto* found = std::find(std::begin(kPenColours), std::end(kPenColours), pen);
    return found == std::end(kPenColours) ? 0 : static_cast<std::size_t>(found - std::begin(kPenColours));
}

const std::vector<LinePattern>& linePatterns() {
    static const std::vector<LinePattern> patterns = makeLinePatterns();
    return patterns;
}

std::vector<LineLook> drawingLooks(const Scene& scene, Ink ink) {
    const std::size_t patterns = linePatterns().size(), colours = std::size(kPenColours);
    std::vector<LineLook> looks;
    std::map<std::uint32_t, std::size_t> rounds;  // drawings so far by colour
    std::size_t laterRounds = 0;                  // drawings so far in a colour an earlier one had
    // The same curve drawn again in its colour is the same line, and keeps its look.
    using Curve = std::tuple<std::uint32_t, int, int, std::string, std::string, std::string, std::string, std::string>;
    std::map<Curve, LineLook> drawn;
    for (const SceneDrawing* d : scene.drawings()) {
        const std::uint32_t colour = std::uint32_t(d->pen.r) << 16 | std::uint32_t(d->pen.g) << 8 | d->pen.b;
        const Curve curve{colour,        d->width,        d->height,       d->texts.a,
                          d->texts.xMin, d->texts.xMax,   d->texts.yMin,   d->texts.yMax};
        if (const auto again = drawn.find(curve); again != drawn.end()) {
            looks.push_back(again->second);
            continue;
        }
        const std::size_t round = rounds[colour]++;
        if (ink == Ink::Colour)
            looks.push_back({readableOnWhite(d->pen), round == 0 ? 0 : 1 + (round - 1) % (patterns - 1)});
        else
            looks.push_back({clBlack, round == 0 ? placeInSequence(d->pen) : colours + laterRounds++ % (patterns - colours)});
        drawn.emplace(curve, looks.back());
    }
    return looks;
}

double contrastOnWhite(Colour c) {
    const double luminance = 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    return 1.05 / (luminance + 0.05);
}

Colour readableOnWhite(Colour c) {
    // Each channel scaled alike keeps the hue; the first shade dark enough is the lightest.
    for (int k = 255; k >= 0; --k) {
        const auto scaled = [k](std::uint8_t v) { return static_cast<std::uint8_t>(v * k / 255); };
        const Colour shade{scaled(c.r), scaled(c.g), scaled(c.b)};
        if (contrastOnWhite(shade) >= kLeastContrastOnWhite) return shade;
    }
    return clBlack;
}

}  // namespace lomivka
