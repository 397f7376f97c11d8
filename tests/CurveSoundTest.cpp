// SPDX-License-Identifier: GPL-3.0-or-later
// The curve as sound, checked as data: the pitch follows y, the stereo position follows x, noise
// sounds exactly where y < 0, silence where the curve is outside the picture or was not drawn,
// and every sample stays finite and within ±1 whatever the limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "SoundAnalysis.h"
#include "engine/CurveSound.h"

namespace lomivka {
namespace {

PlotInput input(long double a, long double x, long double y) { return {a, -x, x, -y, y}; }

std::vector<float> sound(PlotInput in, int drawn = 500, double seconds = kSoundSeconds) {
    return curveSound({in, 500, drawn, seconds});
}

TEST(CurveSound, PitchFollowsYAndPanFollowsX) {
    // y = x² on ±5 × ±25 touches the top corners: high, down to the middle at the vertex, high.
    const std::vector<float> s = sound(input(1, 5, 25));
    const double edge = stretchAt(s, 0.03).pitch, quarter = stretchAt(s, 0.25).pitch, middle = stretchAt(s, 0.5).pitch,
                 late = stretchAt(s, 0.75).pitch, end = stretchAt(s, 0.97).pitch;
    EXPECT_GT(edge, quarter);
    EXPECT_GT(quarter, middle);
    EXPECT_LT(middle, late);
    EXPECT_LT(late, end);
    // y = 0 is the middle of the range in octaves, the corners near its top.
    EXPECT_NEAR(middle, std::sqrt(kLowestPitch * kHighestPitch), 40);
    EXPECT_NEAR(end, kHighestPitch, 80);

    const Stretch left = stretchAt(s, 0.03), centre = stretchAt(s, 0.5), right = stretchAt(s, 0.97);
    EXPECT_GT(left.left, 5 * left.right);
    EXPECT_NEAR(centre.left / centre.right, 1, 0.05);
    EXPECT_GT(right.right, 5 * right.left);

    // Opening down, the tone is highest at the vertex.
    const std::vector<float> down = sound(input(-1, 5, 25));
    EXPECT_GT(stretchAt(down, 0.5).pitch, stretchAt(down, 0.03).pitch + 100);
}

TEST(CurveSound, NoiseExactlyBelowTheAxis) {
    const std::vector<float> up = sound(input(2, 5, 100)), down = sound(input(-2, 5, 100));
    for (const double at : {0.1, 0.3, 0.7, 0.9}) {
        SCOPED_TRACE(at);
        EXPECT_LT(stretchAt(up, at).roughness, 0.02);
        EXPECT_GT(stretchAt(down, at).roughness, 0.03);
    }
}

TEST(CurveSound, SteeperCurvesRiseFaster) {
    // A pupil hears a = 3 climb sooner than a = 0.2 right of the vertex.
    const std::vector<float> steep = sound(input(3, 5, 20)), flat = sound(input(0.2L, 5, 20));
    EXPECT_GT(stretchAt(steep, 0.7).pitch, stretchAt(flat, 0.7).pitch + 100);
}

TEST(CurveSound, SilentWhereTheCurveIsNotInThePicture) {
    // y = 10·x² on ±5 × ±10 leaves through the top at x = ±1: only the middle fifth sounds.
    const std::vector<float> s = sound(input(10, 5, 10));
    for (const double at : {0.05, 0.3, 0.7, 0.95}) EXPECT_LT(stretchAt(s, at).left + stretchAt(s, at).right, 1e-3) << at;
    EXPECT_GT(stretchAt(s, 0.5).left, 0.1);

    // A fault ended the drawing at column 200 of 500: the rest is silent too.
    const std::vector<float> cut = sound(input(0.2L, 5, 10), 200);
    EXPECT_GT(stretchAt(cut, 0.3).left, 0.1);
    EXPECT_LT(stretchAt(cut, 0.5).right + stretchAt(cut, 0.5).left, 1e-3);
}

TEST(CurveSound, SlowerIsLongerAndTheSameShape) {
    const std::vector<float> normal = sound(input(1, 5, 25)), slow = sound(input(1, 5, 25), 500, kSlowSoundSeconds);
    EXPECT_EQ(normal.size(), static_cast<std::size_t>(2 * kSoundSeconds * kSoundRate));
    EXPECT_EQ(slow.size(), static_cast<std::size_t>(2 * kSlowSoundSeconds * kSoundRate));
    EXPECT_NEAR(stretchAt(slow, 0.25).pitch, stretchAt(normal, 0.25).pitch, 25);
}

TEST(CurveSound, EverySampleFiniteAndWithinOne) {
    const struct {
        const char* name;
        PlotInput in;
        int drawn;
    } cases[] = {
        {"huge limits", input(1, 1e300L, 1e300L), 500},
        {"near 2^63", input(-2.5L, 9e18L, 9e18L), 500},
        {"a·X² past long double", input(1e4000L, 1e4000L, 1), 500},
        {"Y/a past long double", input(-1e-4000L, 1, 1e4000L), 500},
        {"smallest", input(1e-4931L, 1e-4931L, 1e-4931L), 500},
        {"nothing drawn", input(1, 5, 10), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> s = sound(c.in, c.drawn);
        ASSERT_FALSE(s.empty());
        for (const float v : s) ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1) << v;
    }
}

// H's marks over the tone: a click where x is whole, a short higher tone at the vertex, both
// found in the difference between the sound with and without them.
TEST(CurveSound, MarksAtWholeXAndTheVertex) {
    for (const double seconds : {kSoundSeconds, kSlowSoundSeconds}) {
        SCOPED_TRACE(seconds);
        CurveSoundRequest request{input(0.2L, 5, 10), 500, 500, seconds};
        const std::vector<float> plain = curveSound(request);
        request.marks = true;
        const std::vector<float> marked = curveSound(request);
        ASSERT_EQ(plain.size(), marked.size());
        // Where the marks sound: runs of frames that differ, separated by silence.
        struct Run {
            double start, seconds, loudest;
        };
        std::vector<Run> runs;
        std::size_t quiet = 1 << 20;
        for (std::size_t i = 0; i < plain.size() / 2; ++i) {
            const double d = std::max(std::fabs(marked[2 * i] - plain[2 * i]), std::fabs(marked[2 * i + 1] - plain[2 * i + 1]));
            EXPECT_LE(std::fabs(marked[2 * i]), 1.0f);
            if (d < 1e-6) {
                ++quiet;
                continue;
            }
            if (quiet > 100) runs.push_back({static_cast<double>(i) / kSoundRate, 0, 0});
            quiet = 0;
            runs.back().seconds = static_cast<double>(i) / kSoundRate - runs.back().start;
            runs.back().loudest = std::max(runs.back().loudest, d);
        }
        // x = -5 … 5: eleven clicks, the vertex tone over the click at x = 0.
        ASSERT_EQ(runs.size(), 11u);
        for (std::size_t k = 0; k < runs.size(); ++k) {
            const double x = -5.0 + static_cast<double>(k);
            const double expected = (x + 5) / 10 * seconds;
            if (x == 0) {
                EXPECT_NEAR(runs[k].start + runs[k].seconds / 2, expected, 0.002) << "the vertex tone in the middle";
                EXPECT_GT(runs[k].seconds, 0.05);
            } else {
                // At the ends, within the sound's fades.
                EXPECT_NEAR(runs[k].start, expected, std::fabs(x) == 5 ? 0.02 : 0.001) << "a click at x = " << x;
                EXPECT_LT(runs[k].seconds, 0.01);
            }
            EXPECT_LT(runs[k].loudest, 0.2) << "below the tone, never hiding it";
        }
    }
    // No marks where the curve was not drawn: a drawing a fault stopped at its first point
    // (a = 1e4932) stays silent, vertex and all.
    const std::vector<float> stopped = curveSound({input(0.2L, 5, 10), 500, 0, kSoundSeconds, true});
    EXPECT_TRUE(std::all_of(stopped.begin(), stopped.end(), [](float v) { return v == 0; }));
}

}  // namespace
}  // namespace lomivka
