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

// Calls plot(x, y) for every pixel of the Bresenham line from (x0, y0) to (x1, y1) that lies
// in clip. Step t along the major axis sits at minor offset t * minor / major rounded to
// nearest, halves away from the start. The end point is plotted only when includeEnd is set.
template <typename Plot>
void rasterizeLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                   bool includeEnd, const ClipRect& clip, Plot&& plot) {
    // Differences of 64-bit coordinates need 65 bits, their products 128.
    using Wide = __int128;
    using UWide = unsigned __int128;
    const Wide dx = Wide{x1} - x0;
    const Wide dy = Wide{y1} - y0;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);

    // Work in (major, minor) coordinates so one loop serves all eight octants.
    const Wide start = xMajor ? x0 : y0, minorStart = xMajor ? y0 : x0;
    const Wide majorDelta = xMajor ? dx : dy, minorDelta = xMajor ? dy : dx;
    const Wide majorStep = majorDelta < 0 ? -1 : 1, minorStep = minorDelta < 0 ? -1 : 1;
    const UWide major = static_cast<UWide>(majorDelta < 0 ? -majorDelta : majorDelta);
    const UWide minor = static_cast<UWide>(minorDelta < 0 ? -minorDelta : minorDelta);
    const Wide majorLow = xMajor ? clip.left : clip.top, majorHigh = xMajor ? clip.right : clip.bottom;
    const Wide minorLow = xMajor ? clip.top : clip.left, minorHigh = xMajor ? clip.bottom : clip.right;

    const auto visit = [&](Wide a, Wide b) {
        if (b < minorLow || b > minorHigh) return;
        if (xMajor)
            plot(static_cast<std::int64_t>(a), static_cast<std::int64_t>(b));
        else
            plot(static_cast<std::int64_t>(b), static_cast<std::int64_t>(a));
    };

    if (major == 0) {
        if (includeEnd && start >= majorLow && start <= majorHigh) visit(start, minorStart);
        return;
    }

    // The steps whose major coordinate lies inside the clip.
    const Wide lastStep = static_cast<Wide>(major) - (includeEnd ? 0 : 1);
    Wide tFirst = majorStep > 0 ? majorLow - start : start - majorHigh;
    Wide tLast = majorStep > 0 ? majorHigh - start : start - majorLow;
    if (tFirst < 0) tFirst = 0;
    if (tLast > lastStep) tLast = lastStep;
    if (tFirst > tLast) return;

    // offset(t) = (t * minor + major / 2) div major, with the rounding bias folded in once;
    // error is the remainder, kept in [0, major) as t advances.
    UWide offset = 0, error = major / 2;
    if (tFirst > 0) {  // most lines start inside the clip; spare them the wide division
        const UWide biased = static_cast<UWide>(tFirst) * minor + major / 2;
        offset = biased / major;
        error = biased % major;
    }
    Wide a = start + majorStep * tFirst;
    Wide b = minorStart + minorStep * static_cast<Wide>(offset);
    for (Wide t = tFirst;; ++t, a += majorStep) {
        visit(a, b);
        if (t == tLast) break;
        error += minor;
        if (error >= major) {  // minor <= major: the offset grows by one at most
            error -= major;
            b += minorStep;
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
    using Wide = __int128;
    using UWide = unsigned __int128;
    const Wide dx = Wide{x1} - x0;
    const Wide dy = Wide{y1} - y0;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const Wide start = xMajor ? x0 : y0, minorStart = xMajor ? y0 : x0;
    const Wide majorDelta = xMajor ? dx : dy, minorDelta = xMajor ? dy : dx;
    const Wide majorStep = majorDelta < 0 ? -1 : 1, minorStep = minorDelta < 0 ? -1 : 1;
    const UWide major = static_cast<UWide>(majorDelta < 0 ? -majorDelta : majorDelta);
    const UWide minor = static_cast<UWide>(minorDelta < 0 ? -minorDelta : minorDelta);
    const Wide majorLow = xMajor ? clip.left : clip.top, majorHigh = xMajor ? clip.right : clip.bottom;
    const Wide minorLow = xMajor ? clip.top : clip.left, minorHigh = xMajor ? clip.bottom : clip.right;

    const auto pixel = [&](Wide t, Wide b) {
        const Wide a = start + majorStep * t;
        return xMajor ? std::pair{static_cast<std::int64_t>(a), static_cast<std::int64_t>(b)}
                      : std::pair{static_cast<std::int64_t>(b), static_cast<std::int64_t>(a)};
    };
    if (major == 0) {
        if (!includeEnd || start < majorLow || start > majorHigh || minorStart < minorLow || minorStart > minorHigh)
            return std::nullopt;
        const auto [x, y] = pixel(0, minorStart);
        return PixelRun{x, y, x, y};
    }
    const Wide lastStep = static_cast<Wide>(major) - (includeEnd ? 0 : 1);
    Wide tFirst = majorStep > 0 ? majorLow - start : start - majorHigh;
    Wide tLast = majorStep > 0 ? majorHigh - start : start - majorLow;
    if (tFirst < 0) tFirst = 0;
    if (tLast > lastStep) tLast = lastStep;
    if (tFirst > tLast) return std::nullopt;

    // The minor coordinate at step t, as rasterizeLine has it; it moves one way only, so the
    // steps inside the minor bounds are found by bisection.
    const auto minorAt = [&](Wide t) {
        const UWide offset = (static_cast<UWide>(t) * minor + major / 2) / major;
        return minorStart + minorStep * static_cast<Wide>(offset);
    };
    const auto reached = [&](Wide t) { return minorStep > 0 ? minorAt(t) >= minorLow : minorAt(t) <= minorHigh; };
    const auto notPassed = [&](Wide t) { return minorStep > 0 ? minorAt(t) <= minorHigh : minorAt(t) >= minorLow; };
    // The first step in [low, high] where holds(t) turns true (holds goes false -> true), or high + 1.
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
    const Wide tA = firstWhere(tFirst, tLast, reached);
    const Wide tB = firstWhere(tFirst, tLast, [&](Wide t) { return !notPassed(t); }) - 1;
    if (tA > tB) return std::nullopt;
    const auto [fx, fy] = pixel(tA, minorAt(tA));
    const auto [lx, ly] = pixel(tB, minorAt(tB));
    return PixelRun{fx, fy, lx, ly};
}

}  // namespace lomivka
