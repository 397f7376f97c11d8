// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineOutlines.h"

#include <algorithm>
#include <tuple>

#include <QHash>
#include <QPainterPathStroker>

namespace lomivka {

namespace {

// What of a pen shapes its outline; its colour does not.
auto shapeOf(const QPen& pen) {
    // The hash and the comparison in of() both read this tuple, so a property added here counts in
    // both.
    return std::make_tuple(pen.widthF(), pen.capStyle(), pen.joinStyle(), pen.miterLimit(), pen.dashOffset(), pen.dashPattern());
}

std::size_t hashOf(const QPolygonF& points, const QPen& pen) {
    const std::size_t seed =
        points.isEmpty() ? 0 : qHashBits(points.constData(), static_cast<std::size_t>(points.size()) * sizeof(QPointF));
    return std::apply([seed](const auto&... part) { return qHashMulti(seed, part...); }, shapeOf(pen));
}

}  // namespace

const QPainterPath& LineOutlines::of(const QPolygonF& points, const QPen& pen) {
    // The hash only picks the bucket. Points and pen shape are then compared, so lines whose
    // hashes collide keep separate outlines.
    std::vector<Outline>& same = outlines_[hashOf(points, pen)];
    const auto found = std::find_if(same.begin(), same.end(), [&](const Outline& o) { return o.points == points && shapeOf(o.pen) == shapeOf(pen); });
    if (found != same.end()) {
        found->used = true;
        return found->path;
    }
    QPainterPath line;
    line.addPolygon(points);
    same.push_back({points, pen, QPainterPathStroker(pen).createStroke(line), true});
    // The reference points into the bucket's vector: a later call that adds to this bucket, or
    // endFrame(), can leave it dangling.
    return same.back().path;
}

void LineOutlines::endFrame() {
    for (auto bucket = outlines_.begin(); bucket != outlines_.end();) {
        std::erase_if(bucket->second, [](const Outline& o) { return !o.used; });
        // A line asked for in one frame survives that frame's end with its mark cleared, and goes
        // at the next end unless asked for again.
        for (Outline& o : bucket->second) o.used = false;
        bucket = bucket->second.empty() ? outlines_.erase(bucket) : std::next(bucket);
    }
}

}  // namespace lomivka
