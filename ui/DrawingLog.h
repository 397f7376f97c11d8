// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the picture holds since it was last cleared, as far as its description needs it: the
// first drawings in full, how many there are in all, and whether they all share their limits.
// The texts of a field may be very long, so only the drawings named one by one keep them.

#include <cstddef>
#include <vector>

#include "engine/Colors.h"
#include "engine/Validation.h"

namespace lomivka {

struct DrawingRecord {
    EntryTexts texts;
    Color colour;
};

class DrawingLog {
public:
    // How many drawings the description names one by one; the rest it counts.
    static constexpr std::size_t kNamed = 10;

    void add(const EntryTexts& texts, Color colour);
    void clear() { *this = DrawingLog(); }

    const std::vector<DrawingRecord>& named() const { return named_; }
    // The latest drawing; only while count() > 0.
    const DrawingRecord& last() const { return last_; }
    std::size_t count() const { return count_; }
    bool sameLimits() const { return sameLimits_; }

private:
    std::vector<DrawingRecord> named_;
    DrawingRecord last_;
    std::size_t count_ = 0;
    bool sameLimits_ = true;
};

}  // namespace lomivka
