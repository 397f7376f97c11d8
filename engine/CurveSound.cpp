// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurveSound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

#include "CurveGeometry.h"
#include "ValueTable.h"

namespace lomivka {

namespace {

constexpr double kToneLevel = 0.45;
constexpr double kNoiseLevel = 0.08;
constexpr double kGateSeconds = 0.005;  // how fast the tone comes and goes at the picture's edges
constexpr double kFadeSeconds = 0.01;   // at the sound's start and end, so it does not click

// Where the tone sounds along the curve, and at what height: u runs from -1 at the left limit
// to 1 at the right, x = u·X.
class Voice {
public:
    explicit Voice(const CurveSoundRequest& request)
        : curve_(request.input),
          lastColumn_(std::max(request.width, 2) - 1),
          drawnColumns_(request.drawnColumns),
          negative_(request.input.a.value() < 0),
          logSpan_(logSpanOf(request.input)) {}

    bool drawn(double u) const { return (u + 1) / 2 * lastColumn_ <= drawnColumns_ - 1 + 1e-9; }
    bool heard(double u, long double x) const { return drawn(u) && curve_.inside(x); }

    // y as a fraction of the picture's half height, where the curve is inside it.
    double height(double u) const {
        if (u == 0) return 0;
        const double size = std::pow(10.0, std::min(logSpan_ + 2 * std::log10(std::fabs(u)), 0.0));
        return negative_ ? -size : size;
    }

private:
    // |a|·X²/Y can exceed any long double, so it is kept as a logarithm, held within what
    // double tells apart: the height matters only where the curve is inside.
    static double logSpanOf(const PlotInput& in) {
        return static_cast<double>(std::clamp(std::log10(std::fabs(in.a.value())) + 2 * std::log10(std::fabs(in.xMax.value())) -
                                                  std::log10(std::fabs(in.yMax.value())),
                                              -1e5L, 1e5L));
    }

    CurveGeometry curve_;
    double lastColumn_;
    int drawnColumns_;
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

// The marks stay well below the tone's level, so they never hide it.
constexpr double kClickLevel = 0.1, kClickPitch = 2000, kClickSeconds = 0.006, kClickDecaySeconds = 0.0015;
constexpr double kVertexLevel = 0.12, kVertexPitch = 1320, kVertexSeconds = 0.08;

// The marks' sound at frame i of the sound, from the frames where they begin.
class Marks {
public:
    Marks(const PlotInput& in, std::size_t frames) {
        const long double X = in.xMax.value();
        // The clicks at the ends sound whole, inside the sound's fades.
        const auto fade = static_cast<std::ptrdiff_t>(kFadeSeconds * kSoundRate);
        const auto latest = static_cast<std::ptrdiff_t>(frames) - 1 - fade - static_cast<std::ptrdiff_t>(kClickSeconds * kSoundRate);
        for (const long double x : tableXs(in))
            clicks_.push_back(std::clamp(frameOf(static_cast<double>(x / X), frames), fade, std::max(fade, latest)));
        vertex_ = frameOf(0, frames) - static_cast<std::ptrdiff_t>(kVertexSeconds * kSoundRate / 2);
    }

    double at(std::ptrdiff_t i) const {
        double s = 0;
        for (const std::ptrdiff_t start : clicks_) {
            const double t = static_cast<double>(i - start) / kSoundRate;
            if (t >= 0 && t < kClickSeconds)
                s += kClickLevel * std::exp(-t / kClickDecaySeconds) * std::sin(2 * std::numbers::pi * kClickPitch * t);
        }
        const double t = static_cast<double>(i - vertex_) / kSoundRate;
        if (t >= 0 && t < kVertexSeconds) {
            const double edge = std::min({1.0, t / kFadeSeconds, (kVertexSeconds - t) / kFadeSeconds});
            s += kVertexLevel * edge * std::sin(2 * std::numbers::pi * kVertexPitch * t);
        }
        return s;
    }

private:
    static std::ptrdiff_t frameOf(double u, std::size_t frames) {
        return std::lround((u + 1) / 2 * static_cast<double>(frames - 1));
    }
    std::vector<std::ptrdiff_t> clicks_;
    std::ptrdiff_t vertex_;
};

}  // namespace

bool toneSounds(const CurveSoundRequest& request, long double x) {
    return Voice(request).heard(static_cast<double>(x / request.input.xMax.value()), x);
}

CurveSoundRequest soundRequestFor(const SceneDrawing& drawing, double seconds) {
    return {drawing.input, drawing.width, curveColumnsDrawn(drawing), seconds, true};
}

std::vector<float> curveSound(const CurveSoundRequest& request) {
    const double seconds = std::clamp(std::isfinite(request.seconds) ? request.seconds : kSoundSeconds, 0.1, 30.0);
    const auto frames = static_cast<std::size_t>(std::lround(seconds * kSoundRate));
    const Voice voice(request);
    const long double side = request.input.xMax.value();
    const double gateStep = 1 - std::exp(-1 / (kSoundRate * kGateSeconds));
    const double fadeFrames = kSoundRate * kFadeSeconds;
    Noise noise;
    const std::optional<Marks> marks = request.marks ? std::optional<Marks>(Marks(request.input, frames)) : std::nullopt;
    double phase = 0, frequency = pitchAt(0), tone = 0, hiss = 0;

    std::vector<float> samples(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const double u = -1 + 2.0 * static_cast<double>(i) / static_cast<double>(frames - 1);
        const bool drawn = voice.drawn(u);
        const bool heard = voice.heard(u, u * side);
        const double v = heard ? voice.height(u) : 0;
        if (heard) frequency = pitchAt(v);  // outside, the tone fades at the pitch it left at
        tone += ((heard ? 1.0 : 0.0) - tone) * gateStep;
        hiss += ((heard && v < 0 ? 1.0 : 0.0) - hiss) * gateStep;
        phase = std::fmod(phase + 2 * std::numbers::pi * frequency / kSoundRate, 2 * std::numbers::pi);

        const double fade = std::min({1.0, static_cast<double>(i + 1) / fadeFrames, static_cast<double>(frames - i) / fadeFrames});
        double s = tone * kToneLevel * std::sin(phase) + hiss * kNoiseLevel * noise.next();
        if (marks && drawn) s += marks->at(static_cast<std::ptrdiff_t>(i));  // no mark where nothing was drawn
        s *= fade;
        const double angle = (u + 1) / 2 * std::numbers::pi / 2;  // left to right
        samples[2 * i] = static_cast<float>(s * std::cos(angle));
        samples[2 * i + 1] = static_cast<float>(s * std::sin(angle));
    }
    return samples;
}

}  // namespace lomivka
