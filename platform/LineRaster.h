// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exact line rasterisation for 64-bit end points, clipped to a rectangle. The clip along the
// major axis is computed, so the part of a line beyond the rectangle's ends is never walked;
// along the minor axis each pixel is tested.

#include <cstdint>
#include <optional>
#include <utility>

namespace lomivka {

struct ClipRect {
    std::int64_t left, top, right, bottom;  // inclusive
};

namespace line_detail {

using Wide = __int128;  // differences of 64-bit coordinates need 65 bits, their products 128
using UWide = unsigned __int128;

// A line in (major, minor) coordinates, so that one walk serves all eight octants. Step t
// along the major axis sits at minor offset t * minor / major rounded to nearest, halves away
// from the start.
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
    Wide minorAt(Wide t) const { return minorStart + minorStep * static_cast<Wide>(offsetAt(t).first); }
    bool minorInside(Wide b) const { return b >= minorLow && b <= minorHigh; }
    std::pair<std::int64_t, std::int64_t> pixel(Wide t, Wide b) const {
        const auto a = static_cast<std::int64_t>(start + majorStep * t);
        return xMajor ? std::pair{a, static_cast<std::int64_t>(b)} : std::pair{static_cast<std::int64_t>(b), a};
    }
};

}  // namespace line_detail

// Calls plot(x, y) for every pixel of the Bresenham line from (x0, y0) to (x1, y1) that lies
// in clip. The end point is plotted only when includeEnd is set.
template <typename Plot>
void rasterizeLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                   bool includeEnd, const ClipRect& clip, Plot&& plot) {
    using line_detail::UWide;
    using line_detail::Wide;
    const line_detail::Line line(x0, y0, x1, y1, includeEnd, clip);
    if (line.tFirst > line.tLast) return;
    // error is the remainder of the offset, kept in [0, major) as t advances; most lines start
    // inside the clip, and are spared the wide division.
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

// The first and the last pixel rasterizeLine plots: the pixels it plots in the clip are one
// unbroken stretch of the line, so these two say where it lies. Found without walking it.
struct PixelRun {
    std::int64_t firstX, firstY, lastX, lastY;
};

inline std::optional<PixelRun> visibleRun(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                                          bool includeEnd, const ClipRect& clip) {
    using line_detail::Wide;
    // Most lines lie wholly inside the clip (a surface's size, so 64 bits are plenty): the run
    // is the line itself, less its end point when that is left out.
    const auto inside = [&clip](std::int64_t x, std::int64_t y) {
        return x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom;
    };
    if (inside(x0, y0) && inside(x1, y1)) {
        if (includeEnd) return PixelRun{x0, y0, x1, y1};
        const std::int64_t dx = x1 - x0, dy = y1 - y0;
        const std::int64_t ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
        const std::int64_t major = ax >= ay ? ax : ay, minor = ax >= ay ? ay : ax;
        if (major == 0) return std::nullopt;
        const std::int64_t step = major - 1, offset = (step * minor + major / 2) / major;
        const std::int64_t majorSign = (ax >= ay ? dx : dy) < 0 ? -1 : 1, minorSign = (ax >= ay ? dy : dx) < 0 ? -1 : 1;
        return ax >= ay ? PixelRun{x0, y0, x0 + majorSign * step, y0 + minorSign * offset}
                        : PixelRun{x0, y0, x0 + minorSign * offset, y0 + majorSign * step};
    }
    const line_detail::Line line(x0, y0, x1, y1, includeEnd, clip);
    // The minor coordinate moves one way only, so the steps inside the minor bounds are found
    // by bisection: the first step where a condition, false before, turns true (or high + 1).
    const auto firstWhere = [](Wide low, Wide high, auto holds) {
        while (low <= high) {
            const Wide mid = low + (high - low) / 2;
            if (holds(mid))
                high = mid - 1;
            else
                low = mid + 1;
        }
        return low;
    };
    const bool up = line.minorStep > 0;
    const auto reached = [&](Wide t) { return up ? line.minorAt(t) >= line.minorLow : line.minorAt(t) <= line.minorHigh; };
    const auto passed = [&](Wide t) { return up ? line.minorAt(t) > line.minorHigh : line.minorAt(t) < line.minorLow; };
    const Wide tA = firstWhere(line.tFirst, line.tLast, reached);
    const Wide tB = firstWhere(line.tFirst, line.tLast, passed) - 1;
    if (tA > tB) return std::nullopt;
    const auto [fx, fy] = line.pixel(tA, line.minorAt(tA));
    const auto [lx, ly] = line.pixel(tB, line.minorAt(tB));
    return PixelRun{fx, fy, lx, ly};
}

}  // namespace lomivka
