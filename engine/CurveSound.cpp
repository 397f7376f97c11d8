// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurveSound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace lomivka {

namespace {

constexpr double kToneLevel = 0.45;
constexpr double kNoiseLevel = 0.08;
constexpr double kGateSeconds = 0.005;  // how fast the tone comes and goes at the picture's edges
constexpr double kFadeSeconds = 0.01;   // at the sound's start and end, so it does not click

// Where the curve is at u·X (u from -1 to 1), as a fraction of the picture's half height;
// none where it is outside. |a|·X²/Y can exceed any long double, so it is kept as a logarithm;
// beyond ±1e5 decades only u = 0 is inside or every u is, which double still tells apart.
class CurvePosition {
public:
    explicit CurvePosition(const PlotInput& in)
        : negative_(in.a.value() < 0),
          logSpan_(static_cast<double>(std::clamp(std::log10(std::fabs(in.a.value())) +
                                                      2 * std::log10(std::fabs(in.xMax.value())) -
                                                      std::log10(std::fabs(in.yMax.value())),
                                                  -1e5L, 1e5L))) {}

    bool at(double u, double& v) const {
        if (u == 0) {
            v = 0;
            return true;
        }
        const double log = logSpan_ + 2 * std::log10(std::fabs(u));
        if (!(log <= 1e-12)) return false;
        const double size = std::pow(10.0, std::min(log, 0.0));
        v = negative_ ? -size : size;
        return true;
    }

private:
    bool negative_;
    double logSpan_;
};

// A fixed sequence, so the same curve always sounds, and tests, the same.
class Noise {
public:
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_ = 2463534242u;
};

double pitchAt(double v) { return kLowestPitch * std::pow(kHighestPitch / kLowestPitch, (v + 1) / 2); }

}  // namespace

CurveSoundRequest soundRequestFor(const SceneDrawing& drawing, double seconds) {
    return {drawing.input, drawing.width, curveColumnsDrawn(drawing), seconds};
}

std::vector<float> curveSound(const CurveSoundRequest& request) {
    const double seconds = std::clamp(std::isfinite(request.seconds) ? request.seconds : kSoundSeconds, 0.1, 30.0);
    const auto frames = static_cast<std::size_t>(std::lround(seconds * kSoundRate));
    const CurvePosition curve(request.input);
    const double lastColumn = std::max(request.width, 2) - 1;
    const double gateStep = 1 - std::exp(-1 / (kSoundRate * kGateSeconds));
    const double fadeFrames = kSoundRate * kFadeSeconds;
    Noise noise;
    double phase = 0, frequency = pitchAt(0), tone = 0, hiss = 0;

    std::vector<float> samples(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const double u = -1 + 2.0 * static_cast<double>(i) / static_cast<double>(frames - 1);
        const bool drawn = (u + 1) / 2 * lastColumn <= request.drawnColumns - 1 + 1e-9;
        double v = 0;
        const bool heard = drawn && curve.at(u, v);
        if (heard) frequency = pitchAt(v);  // outside, the tone fades at the pitch it left at
        tone += ((heard ? 1.0 : 0.0) - tone) * gateStep;
        hiss += ((heard && v < 0 ? 1.0 : 0.0) - hiss) * gateStep;
        phase = std::fmod(phase + 2 * std::numbers::pi * frequency / kSoundRate, 2 * std::numbers::pi);

        const double fade = std::min({1.0, static_cast<double>(i + 1) / fadeFrames, static_cast<double>(frames - i) / fadeFrames});
        const double s = fade * (tone * kToneLevel * std::sin(phase) + hiss * kNoiseLevel * noise.next());
        const double angle = (u + 1) / 2 * std::numbers::pi / 2;  // left to right
        samples[2 * i] = static_cast<float>(s * std::cos(angle));
        samples[2 * i + 1] = static_cast<float>(s * std::sin(angle));
    }
    return samples;
}

}  // namespace lomivka
