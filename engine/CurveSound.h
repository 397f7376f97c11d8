// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawn curve as sound, for hearing its shape: x runs from the left limit to the right over
// the duration and is heard as the stereo position, y as the pitch (the bottom of the picture
// lowest, the top highest, evenly in octaves), with a soft noise under the tone where y < 0.
// Where the curve is outside the picture, or was not drawn because a fault ended the drawing,
// the sound is silent.

#include <vector>

#include "Scene.h"
#include "Validation.h"

namespace lomivka {

inline constexpr int kSoundRate = 44100;           // samples per second and channel
inline constexpr double kLowestPitch = 220.0;      // Hz at the picture's bottom edge
inline constexpr double kHighestPitch = 880.0;     // Hz at its top edge
inline constexpr double kSoundSeconds = 2.0;       // H
inline constexpr double kSlowSoundSeconds = 5.0;   // Shift+H

struct CurveSoundRequest {
    PlotInput input;
    // Of the width columns the curve spans, the first drawnColumns were drawn (all of them
    // unless a fault ended the drawing).
    int width;
    int drawnColumns;
    double seconds = kSoundSeconds;
    // Marks over the tone: a soft click at each whole x (as many as the table of values has
    // rows) and a short higher tone at the vertex, for telling where along x the sound is.
    bool marks = false;
};

// Stereo samples, left and right interleaved, each within ±1, at kSoundRate.
std::vector<float> curveSound(const CurveSoundRequest& request);

// Whether the tone sounds at x: where the curve was drawn and lies inside the picture.
bool toneSounds(const CurveSoundRequest& request, long double x);

// A drawing's curve as H plays it: as far as the drawing placed it, with the marks.
CurveSoundRequest soundRequestFor(const SceneDrawing& drawing, double seconds);

}  // namespace lomivka
