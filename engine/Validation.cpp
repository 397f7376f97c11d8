// SPDX-License-Identifier: GPL-3.0-or-later
#include "Validation.h"

#include <optional>

#include "ReadNumber.h"

namespace lomivka {

namespace {

const std::string& textOf(const EntryTexts& texts, Field field) {
    switch (field) {
        case Field::A: return texts.a;
        case Field::XMin: return texts.xMin;
        case Field::XMax: return texts.xMax;
        case Field::YMin: return texts.yMin;
        case Field::YMax: return texts.yMax;
    }
    return texts.a;
}

// Gives nothing when the text does not read to its end; an overflow fault is not caught here and
// passes on to the caller.
std::optional<Extended> read(const EntryTexts& texts, Field field) {
    const ReadResult r = readNumber(textOf(texts, field));
    if (r.errorPosition != 0) return std::nullopt;
    return r.value;
}

// Holds only for a negative low and its positive mirror: -5 and 5 pass, while 0 and 0, 5 and -5,
// or -5 and 4 fail.
bool isSymmetricPair(Extended low, Extended high) { return low < high && abs(low) == abs(high); }

}  // namespace

ValidationResult validate(const EntryTexts& texts) {
    PlotInput in;

    const auto a = read(texts, Field::A);
    // A zero coefficient is refused just as unreadable text is.
    if (!a || *a == Extended(0.0L)) return ValidationFailure{Field::A};
    in.a = *a;

    // Each limit pair: the low limit only has to read; the high one is checked against it.
    struct Pair { Field low, high; Extended PlotInput::*lowValue, PlotInput::*highValue; };
    // The order here decides which field is reported when several are wrong: the x pair comes
    // before the y pair.
    const Pair pairs[] = {
        {Field::XMin, Field::XMax, &PlotInput::xMin, &PlotInput::xMax},
        {Field::YMin, Field::YMax, &PlotInput::yMin, &PlotInput::yMax},
    };
    for (const Pair& p : pairs) {
        const auto low = read(texts, p.low);
        if (!low) return ValidationFailure{p.low};
        const auto high = read(texts, p.high);
        // A mismatch is blamed on the high limit, so -5 with 4 reports XMax even if the low one
        // was mistyped.
        if (!high || !isSymmetricPair(*low, *high)) return ValidationFailure{p.high};
        in.*p.lowValue = *low;
        in.*p.highValue = *high;
    }
    return in;
}

// Folds both a validation failure and an arithmetic fault into an empty result, for callers that
// need not know which field was wrong.
std::optional<PlotInput> validInput(const EntryTexts& texts) {
    try {
        const ValidationResult result = validate(texts);
        if (const auto* input = std::get_if<PlotInput>(&result)) return *input;
    } catch (const FloatingPointFault&) {
    }
    return std::nullopt;
}

}  // namespace lomivka
