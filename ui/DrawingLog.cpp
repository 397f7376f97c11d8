// SPDX-License-Identifier: GPL-3.0-or-later
#include "DrawingLog.h"

namespace lomivka {

namespace {

// Records drawings as they are added; limits are compared as entered, not as numbers.
bool limitsMatch(const EntryTexts& a, const EntryTexts& b) {
    return a.xMin == b.xMin && a.xMax == b.xMax && a.yMin == b.yMin && a.yMax == b.yMax;
}

}  // namespace

void DrawingLog::add(const EntryTexts& texts, Color colour) {
    // The first drawing stays in named_, so comparing with it is enough; one mismatch holds until
    // clear().
    if (count_ > 0) sameLimits_ = sameLimits_ && limitsMatch(texts, named_.front().texts);
    if (named_.size() < kNamed) named_.push_back({texts, colour});
    last_ = {texts, colour};
    ++count_;
}

}  // namespace lomivka
