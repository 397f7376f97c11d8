// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exact line rasterisation for 64-bit end points, clipped to a rectangle. The clip along the
// major axis is computed, so the part of a line beyond the rectangle's ends is never walked;
// along the minor axis each pixel is tested.

#include <cstdint>
#include <utility>

namespace lomivka {

struct ClipRect {
    std::int64_t left, top, right, bottom;  // inclusive
};

namespace line_detail {

using Int128 = __int128;  // differences of 64-bit coordinates need 65 bits, their products 128
using UInt128 = unsigned __int128;

// A line in (major, minor) coordinates, so that one walk serves all eight octants. Step t
// along the major axis sits at minor offset t * minor / major rounded to nearest, halves away
// from the start. Wide and UWide hold every value of the walk: 128 bits for any 64-bit end
// points, 64 for the short lines near the surface that nearly all drawing is made of.
template <typename Wide, typename UWide>
struct Line {
    bool xMajor;
    Wide start, minorStart, majorStep, minorStep;
    UWide major, minor;
    Wide majorLow, majorHigh, minorLow, minorHigh;  // the clip
    Wide tFirst, tLast;  // the steps whose major coordinate lies inside the clip; none if tFirst > tLast

    Line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, bool includeEnd, const ClipRect& clip) {
        const Wide dx = Wide{x1} - x0;
        const Wide dy = Wide{y1} - y0;
        xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
        start = xMajor ? x0 : y0;
        minorStart = xMajor ? y0 : x0;
        const Wide majorDelta = xMajor ? dx : dy, minorDelta = xMajor ? dy : dx;
        majorStep = majorDelta < 0 ? -1 : 1;
        minorStep = minorDelta < 0 ? -1 : 1;
        major = static_cast<UWide>(majorDelta < 0 ? -majorDelta : majorDelta);
        minor = static_cast<UWide>(minorDelta < 0 ? -minorDelta : minorDelta);
        majorLow = xMajor ? clip.left : clip.top;
        majorHigh = xMajor ? clip.right : clip.bottom;
        minorLow = xMajor ? clip.top : clip.left;
        minorHigh = xMajor ? clip.bottom : clip.right;
        if (major == 0) {  // a point: step 0 only, and only with its end
            tFirst = 0;
            tLast = includeEnd && start >= majorLow && start <= majorHigh ? 0 : -1;
            return;
        }
        const Wide lastStep = static_cast<Wide>(major) - (includeEnd ? 0 : 1);
        tFirst = majorStep > 0 ? majorLow - start : start - majorHigh;
        tLast = majorStep > 0 ? majorHigh - start : start - majorLow;
        if (tFirst < 0) tFirst = 0;
        if (tLast > lastStep) tLast = lastStep;
    }

    // (t * minor + major / 2) div major: the offset at step t, with its remainder.
    std::pair<UWide, UWide> offsetAt(Wide t) const {
        if (major == 0) return {0, 0};
        const UWide biased = static_cast<UWide>(t) * minor + major / 2;
        return {biased / major, biased % major};
    }
    bool minorInside(Wide b) const { return b >= minorLow && b <= minorHigh; }
    std::pair<std::int64_t, std::int64_t> pixel(Wide t, Wide b) const {
        const auto a = static_cast<std::int64_t>(start + majorStep * t);
        return xMajor ? std::pair{a, static_cast<std::int64_t>(b)} : std::pair{static_cast<std::int64_t>(b), a};
    }
};

template <typename Wide, typename UWide, typename Plot>
void walkLine(const Line<Wide, UWide>& line, Plot& plot) {
    if (line.tFirst > line.tLast) return;
    // error is the remainder of the offset, kept in [0, major) as t advances; most lines start
    // inside the clip, and are spared the division.
    auto [offset, error] = line.tFirst > 0 ? line.offsetAt(line.tFirst) : std::pair<UWide, UWide>{0, line.major / 2};
    Wide b = line.minorStart + line.minorStep * static_cast<Wide>(offset);
    for (Wide t = line.tFirst;; ++t) {
        if (line.minorInside(b)) {
            const auto [x, y] = line.pixel(t, b);
            plot(x, y);
        }
        if (t == line.tLast) break;
        error += line.minor;
        if (error >= line.major) {  // minor <= major: the offset grows by one at most
            error -= line.major;
            b += line.minorStep;
        }
    }
}

// Whether every value of a line's walk fits 64 bits: with end points and clip under 2^30 in
// magnitude, major and minor are under 2^31, t * minor + major / 2 under 2^63.
inline bool walksIn64Bits(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, const ClipRect& clip) {
    constexpr std::int64_t kLimit = std::int64_t{1} << 30;
    for (const std::int64_t v : {x0, y0, x1, y1, clip.left, clip.top, clip.right, clip.bottom})
        if (v <= -kLimit || v >= kLimit) return false;
    return true;
}

}  // namespace line_detail

// Calls plot(x, y) for every pixel of the Bresenham line from (x0, y0) to (x1, y1) that lies
// in clip. The end point is plotted only when includeEnd is set.
template <typename Plot>
void rasterizeLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                   bool includeEnd, const ClipRect& clip, Plot&& plot) {
    using line_detail::Int128, line_detail::UInt128, line_detail::Line;
    if (line_detail::walksIn64Bits(x0, y0, x1, y1, clip))
        line_detail::walkLine(Line<std::int64_t, std::uint64_t>(x0, y0, x1, y1, includeEnd, clip), plot);
    else
        line_detail::walkLine(Line<Int128, UInt128>(x0, y0, x1, y1, includeEnd, clip), plot);
}

}  // namespace lomivka
