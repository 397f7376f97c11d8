// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lines kept as the outlines their pens fill, from one frame to the next: a projector's page
// drawn again after one more drawing strokes one curve anew, not a hundred dashed ones.

#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <unordered_map>
#include <vector>

namespace lomivka {

class LineOutlines {
public:
    // The outline the pen fills for the line, as the painter's own stroke has it (the same
    // dashes, ends and joins, so the same pixels).
    const QPainterPath& of(const QPolygonF& points, const QPen& pen);
    // Forgets the lines not asked for since the last end of a frame.
    void endFrame();

private:
    struct Outline {
        QPolygonF points;
        QPen pen;
        QPainterPath path;
        bool used;
    };
    std::unordered_map<std::size_t, std::vector<Outline>> outlines_;  // by the line's hash
};

}  // namespace lomivka
