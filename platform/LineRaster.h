#pragma once
// Exact line rasterisation for 64-bit end points, clipped to a rectangle without ever
// walking the part of the line that lies outside it.

#include <cstdint>

namespace lomivka {

struct ClipRect {
    std::int64_t left, top, right, bottom;  // inclusive
};

// Calls plot(x, y) for every pixel of the Bresenham line from (x0, y0) to (x1, y1) that lies
// in clip. Pixel t along the major axis sits at minor offset t * minor / major rounded to
// nearest, halves away from the start. The end point is plotted only when includeEnd is set.
template <typename Plot>
void rasterizeLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                   bool includeEnd, const ClipRect& clip, Plot&& plot) {
    using Wide = __int128;
    using UWide = unsigned __int128;
    const Wide dx = Wide{x1} - x0;
    const Wide dy = Wide{y1} - y0;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);

    // Work in (major, minor) coordinates so one loop serves all eight octants.
    const Wide a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
    const Wide da = xMajor ? dx : dy, db = xMajor ? dy : dx;
    const Wide stepA = da < 0 ? -1 : 1, stepB = db < 0 ? -1 : 1;
    const UWide major = static_cast<UWide>(da < 0 ? -da : da);
    const UWide minor = static_cast<UWide>(db < 0 ? -db : db);
    const Wide aLow = xMajor ? clip.left : clip.top, aHigh = xMajor ? clip.right : clip.bottom;
    const Wide bLow = xMajor ? clip.top : clip.left, bHigh = xMajor ? clip.bottom : clip.right;

    const auto visit = [&](Wide a, Wide b) {
        if (b < bLow || b > bHigh) return;
        if (xMajor)
            plot(static_cast<std::int64_t>(a), static_cast<std::int64_t>(b));
        else
            plot(static_cast<std::int64_t>(b), static_cast<std::int64_t>(a));
    };

    if (major == 0) {
        if (includeEnd && a0 >= aLow && a0 <= aHigh) visit(a0, b0);
        return;
    }

    // Steps t whose major coordinate a0 + stepA * t lies inside the clip.
    const Wide lastStep = static_cast<Wide>(major) - (includeEnd ? 0 : 1);
    Wide tFirst = stepA > 0 ? aLow - a0 : a0 - aHigh;
    Wide tLast = stepA > 0 ? aHigh - a0 : a0 - aLow;
    if (tFirst < 0) tFirst = 0;
    if (tLast > lastStep) tLast = lastStep;
    if (tFirst > tLast) return;

    // minorOffset(t) = q + (2r >= major) where t * minor = q * major + r, kept incrementally.
    const UWide product = static_cast<UWide>(tFirst) * minor;
    UWide q = 0, r = 0;
    if (product != 0) {  // most lines start inside the clip; spare them the wide division
        q = product / major;
        r = product % major;
    }
    const auto offsetOf = [&] { return q + (2 * r >= major ? 1 : 0); };
    UWide offset = offsetOf();
    Wide a = a0 + stepA * tFirst;
    Wide b = b0 + stepB * static_cast<Wide>(offset);
    for (Wide t = tFirst;; ++t, a += stepA) {
        visit(a, b);
        if (t == tLast) break;
        r += minor;
        if (r >= major) {
            r -= major;
            ++q;
        }
        if (const UWide next = offsetOf(); next != offset) {  // the offset grows by at most one
            offset = next;
            b += stepB;
        }
    }
}

}  // namespace lomivka
