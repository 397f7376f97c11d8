#include "Validation.h"

#include <optional>

#include "ReadNumber.h"

namespace lomivka {

namespace {

const char* const kMessages[kFieldCount] = {
    "Chybně zadaný údaj a",    "Chybně zadaný údaj Xmin", "Chybně zadaný údaj Xmax",
    "Chybně zadaný údaj Ymin", "Chybně zadaný údaj Ymax",
};

ValidationFailure failureOf(Field field) {
    return ValidationFailure{field, kMessages[static_cast<std::size_t>(field)]};
}

std::optional<Extended> read(const EntryTexts& texts, Field field) {
    const ReadResult r = ReadNumber(texts[static_cast<std::size_t>(field)]);
    if (r.errorPosition != 0) return std::nullopt;
    return r.value;
}

bool isSymmetricPair(Extended low, Extended high) { return low < high && abs(low) == abs(high); }

}  // namespace

ValidationResult Validate(const EntryTexts& texts) {
    PlotInput in;

    const auto a = read(texts, Field::Edit1);
    if (!a || *a == Extended(0.0L)) return failureOf(Field::Edit1);
    in.a = *a;

    // Each limit pair: the low limit only has to read; the high one is checked against it.
    struct Pair { Field low, high; Extended PlotInput::*lowValue, PlotInput::*highValue; };
    const Pair pairs[] = {
        {Field::Edit4, Field::Edit5, &PlotInput::xMin, &PlotInput::xMax},
        {Field::Edit6, Field::Edit7, &PlotInput::yMin, &PlotInput::yMax},
    };
    for (const Pair& p : pairs) {
        const auto low = read(texts, p.low);
        if (!low) return failureOf(p.low);
        const auto high = read(texts, p.high);
        if (!high || !isSymmetricPair(*low, *high)) return failureOf(p.high);
        in.*p.lowValue = *low;
        in.*p.highValue = *high;
    }
    return in;
}

}  // namespace lomivka
