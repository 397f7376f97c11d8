// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Listening to stereo samples as data: loudness per channel, pitch and noise in a short stretch.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/CurveSound.h"

namespace lomivka {

// What a listener hears in a short stretch of the sound around the fraction `at` of its length.
struct Stretch {
    double left = 0, right = 0;  // RMS per channel
    double pitch = 0;            // Hz, from the strongest period between 1/1000 and 1/200 s
    double roughness = 0;        // power of the sample-to-sample change against the signal's:
                                 // below 0.02 for any tone here, far above with noise in it
};

inline Stretch stretchAt(const std::vector<float>& s, double at, double seconds = 0.04) {
    const std::size_t frames = s.size() / 2, width = static_cast<std::size_t>(seconds * kSoundRate);
    const double wanted = at * static_cast<double>(frames) - static_cast<double>(width) / 2;
    const std::size_t first = std::min(static_cast<std::size_t>(std::max(wanted, 0.0)), frames - width);
    const auto mono = [&](std::size_t i) { return double{s[2 * i]} + double{s[2 * i + 1]}; };
    Stretch r;
    double power = 0, change = 0;
    for (std::size_t i = first; i < first + width; ++i) {
        r.left += double{s[2 * i]} * s[2 * i];
        r.right += double{s[2 * i + 1]} * s[2 * i + 1];
        power += mono(i) * mono(i);
        if (i > first) {
            change += (mono(i) - mono(i - 1)) * (mono(i) - mono(i - 1));
        }
    }
    r.left = std::sqrt(r.left / static_cast<double>(width));
    r.right = std::sqrt(r.right / static_cast<double>(width));
    // The shortest period that repeats nearly as well as the best, so no octave below is taken.
    std::vector<double> likeness;
    for (std::size_t lag = kSoundRate / 1000; lag <= kSoundRate / 200; ++lag) {
        double product = 0;
        for (std::size_t i = first; i + lag < first + width; ++i) product += mono(i) * mono(i + lag);
        likeness.push_back(product);
    }
    const double best = *std::max_element(likeness.begin(), likeness.end());
    for (std::size_t k = 0; k < likeness.size(); ++k)
        if (best > 0 && likeness[k] >= 0.9 * best && (k + 1 == likeness.size() || likeness[k] >= likeness[k + 1])) {
            r.pitch = kSoundRate / static_cast<double>(kSoundRate / 1000 + k);
            break;
        }
    r.roughness = power > 0 ? change / power : 0;
    return r;
}

}  // namespace lomivka
