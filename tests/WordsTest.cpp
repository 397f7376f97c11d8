// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces every page and spoken text is made of, without a window: the Czech plural, the
// pens' names, the shape sentence in both voices, a field's value shortened for a page and the
// swept value's digits.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "engine/GraphCounter.h"
#include "engine/PageLooks.h"
#include "words/PageTexts.h"
#include "words/Pieces.h"

namespace lomivka::words {
namespace {

TEST(Words, CzechPluralOfGraphs) {
    const struct {
        std::size_t n;
        const char* count;
        const char* further;
    } cases[] = {
        {1, "1 graf", "a další 1 graf"},      {2, "2 grafy", "a další 2 grafy"},
        {4, "4 grafy", "a další 4 grafy"},    {5, "5 grafů", "a dalších 5 grafů"},
        {22, "22 grafů", "a dalších 22 grafů"}, {0, "0 grafů", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(graphCount(c.n), c.count);
        if (c.further) {
            EXPECT_EQ(furtherGraphs(c.n), c.further);
        }
    }
}

// Every pen has its name, and keeps it where paper shows it darker; other colours by code.
TEST(Words, PenColourNames) {
    const char* const names[] = {"černá", "červená", "zelená",        "modrá",    "žlutá",
                                 "šedá",  "fialová", "tmavě červená", "purpurová"};
    ASSERT_EQ(std::size(names), std::size(kPenColours));
    for (std::size_t i = 0; i < std::size(kPenColours); ++i) {
        EXPECT_EQ(colourName(kPenColours[i]), names[i]);
        EXPECT_EQ(lookName({readableOnWhite(kPenColours[i]), 0}, Ink::Colour), names[i]);
    }
    EXPECT_EQ(colourName(clSilver), "#c0c0c0");
    EXPECT_EQ(lookName({readableOnWhite(clRed), 1}, Ink::Colour), "červená čárkovaná");
    EXPECT_EQ(lookName({clBlack, 2}, Ink::BlackAndWhite), "tečkovaná");
}

SceneDrawing drawing(long double a, long double x, long double y, DrawingStep step = DrawingStep::Done) {
    SceneDrawing d{};
    d.input = {a, -x, x, -y, y};
    d.progress.step = step;
    return d;
}

// One sentence, said on a page with its symbols and to a speech layer in words.
TEST(Words, ShapeSentenceOnPageAndSpoken) {
    const struct {
        SceneDrawing d;
        const char* page;
        const char* spoken;
    } cases[] = {
        {drawing(-2.5L, 5, 10), "otevřená dolů, strmější než y = x², z obrázku vychází dolním okrajem u x = ±2",
         "otevřená dolů, strmější než y rovná se x na druhou, z obrázku vychází dolním okrajem u x = plus minus 2"},
        {drawing(1, 5, 10), "otevřená nahoru, stejně strmá jako y = x², z obrázku vychází horním okrajem u x = ±3,16",
         "otevřená nahoru, stejně strmá jako y rovná se x na druhou, z obrázku vychází horním okrajem u x = plus "
         "minus 3 celá 162"},
        {drawing(-0.2L, 5, 10), "otevřená dolů, plošší než y = x², z obrázku vychází bočními okraji u y = -5",
         "otevřená dolů, plošší než y rovná se x na druhou, z obrázku vychází bočními okraji u y = minus 5"},
        {drawing(1, 5, 25), "otevřená nahoru, stejně strmá jako y = x², z obrázku vychází horními rohy",
         "otevřená nahoru, stejně strmá jako y rovná se x na druhou, z obrázku vychází horními rohy"},
        {drawing(1, 1e300L, 1e300L), "otevřená nahoru, stejně strmá jako y = x², z obrázku vychází horním okrajem u x = ±1·10¹⁵⁰",
         "otevřená nahoru, stejně strmá jako y rovná se x na druhou, z obrázku vychází horním okrajem u x = plus "
         "minus 1 krát 10 na 150"},
        {drawing(3, 5, 10, DrawingStep::XTicks),
         "otevřená nahoru, strmější než y = x², z obrázku vychází horním okrajem u x = ±1,83, kreslení přerušila chyba",
         "otevřená nahoru, strmější než y rovná se x na druhou, z obrázku vychází horním okrajem u x = plus minus 1 "
         "celá 826, kreslení přerušila chyba"},
        {drawing(3, 5, 10, DrawingStep::Axes), "křivku nenakreslila chyba", "křivku nenakreslila chyba"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shapeSentence(c.d, kPageVoice), c.page);
        EXPECT_EQ(shapeSentence(c.d, kSpokenVoice), c.spoken);
    }
    EXPECT_EQ(shapeSentence(drawing(-2.5L, 5, 10), kSpokenVoice, false), "otevřená dolů, strmější než y rovná se x na druhou");
}

// A page shows a field's value trimmed of Unicode's white space and cut to 24 UTF-16 units,
// never between the two units of one character.
TEST(Words, ShownValue) {
    const std::string long25(25, '1');
    const struct {
        std::string typed;
        std::string shown;
    } cases[] = {
        {" 0.2\t", "0.2"},
        {"\u00a00.5\u3000", "0.5"},
        {std::string(24, '1'), std::string(24, '1')},
        {long25, std::string(23, '1') + "…"},
        {std::string(22, '1') + "é" + "22", std::string(22, '1') + "é…"},
        {std::string(22, '1') + "\U0001D7D9" + "22", std::string(22, '1') + "…"},
        {std::string(21, '1') + "\U0001D7D9" + "22", std::string(21, '1') + "\U0001D7D9…"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(c.typed), c.shown) << c.typed;
}

// The swept value's digits as the windows' number formatting gives them: ties are rounded away
// from zero, not to even.
TEST(Words, SweptCoefficient) {
    const struct {
        long double a;
        const char* shown;
    } cases[] = {
        {-1.25L, "a = -1.25"}, {-0.001L, "a = 0.00"}, {0.005L, "a = 0.01"},
        {2.125L, "a = 2.13"},  {-0.625L, "a = -0.63"}, {999999.994L, "a = 999999.99"},
        {1234567, "a = 1.23e+06"}, {1245000, "a = 1.25e+06"}, {-2e300L, "a = -2e+300"},
    };
    for (const auto& c : cases) EXPECT_EQ(sweptCoefficient(c.a), c.shown);
}

}  // namespace
}  // namespace lomivka::words
