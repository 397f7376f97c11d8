// SPDX-License-Identifier: GPL-3.0-or-later
// The sound through the system's sound service. Run by check-sound.sh, a private PulseAudio
// whose only output is a null sink is there and what reaches it is recorded back; run alone,
// there is no sound service at all and the player must say so.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <optional>
#include <thread>

#include "SoundAnalysis.h"
#include "engine/CurveSound.h"
#include "platform/SoundPlayer.h"

#ifndef Q_OS_WIN
#include <pulse/error.h>
#include <pulse/simple.h>
#endif

namespace lomivka {
namespace {

std::vector<float> parabola(double seconds = kSoundSeconds) {
    return curveSound({{1, -5, 5, -25, 25}, 500, 500, seconds});
}

// Waits, running the event loop, for the player to report how a sound ended.
struct Listener {
    QObject context;
    std::optional<SoundOutcome> outcome;
    SoundPlayer player{&context, [this](SoundOutcome o) { outcome = o; }};

    std::optional<SoundOutcome> wait(int milliseconds = 10000) {
        QElapsedTimer clock;
        clock.start();
        while (!outcome && clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return outcome;
    }
};

#ifdef Q_OS_WIN

// The wave output plays the sound to its end, or stops it when asked, or says there is no
// device; it never leaves the player waiting.
TEST(SoundPlayer, WaveOutputEndsEveryWay) {
    Listener listener;
    listener.player.play(parabola(0.2), kSoundRate, QStringLiteral("test"));
    const std::optional<SoundOutcome> whole = listener.wait();
    ASSERT_TRUE(whole.has_value());
    if (*whole == SoundOutcome::NoDevice) GTEST_SKIP() << "this machine has no sound device";
    EXPECT_EQ(*whole, SoundOutcome::Played);
    listener.outcome.reset();
    listener.player.play(parabola(kSlowSoundSeconds), kSoundRate, QStringLiteral("test"));
    listener.player.stop();
    EXPECT_EQ(listener.wait(), SoundOutcome::Stopped);
}

#else

bool serviceRunning() { return qEnvironmentVariableIsSet("LOMIVKA_PULSE_TEST"); }

TEST(SoundPlayer, SaysWhenThereIsNoSoundService) {
    if (serviceRunning()) GTEST_SKIP() << "a sound service is running";
    Listener listener;
    listener.player.play(parabola(), kSoundRate, QStringLiteral("test"));
    EXPECT_EQ(listener.wait(), SoundOutcome::NoDevice);
    EXPECT_FALSE(listener.player.playing());
}

TEST(SoundPlayer, StopsWhenAskedAndWhenANewSoundStarts) {
    if (!serviceRunning()) GTEST_SKIP() << "needs check-sound.sh's sound service";
    Listener listener;
    listener.player.play(parabola(kSlowSoundSeconds), kSoundRate, QStringLiteral("test"));
    EXPECT_TRUE(listener.player.playing());
    listener.player.play(parabola(kSlowSoundSeconds), kSoundRate, QStringLiteral("test"));
    EXPECT_EQ(listener.wait(), SoundOutcome::Stopped) << "the first sound gives way to the second";
    listener.outcome.reset();
    EXPECT_TRUE(listener.player.playing());
    listener.player.stop();
    EXPECT_FALSE(listener.player.playing());
    EXPECT_EQ(listener.wait(), SoundOutcome::Stopped);
}

// What the null sink receives is the curve: left to right, high to low to high.
TEST(SoundPlayer, WhatReachesTheDeviceIsTheCurve) {
    if (!serviceRunning()) GTEST_SKIP() << "needs check-sound.sh's sound service";
    const pa_sample_spec format{PA_SAMPLE_FLOAT32LE, kSoundRate, 2};
    int error = 0;
    pa_simple* recorder = pa_simple_new(nullptr, "Lomivka tests", PA_STREAM_RECORD, "lomivka_test.monitor", "record",
                                        &format, nullptr, nullptr, &error);
    ASSERT_NE(recorder, nullptr) << pa_strerror(error);
    std::vector<float> recorded(static_cast<std::size_t>(3.5 * kSoundRate) * 2);
    std::thread recording([&] { pa_simple_read(recorder, recorded.data(), recorded.size() * sizeof(float), &error); });

    const std::vector<float> played = parabola();
    Listener listener;
    listener.player.play(played, kSoundRate, QStringLiteral("test"));
    EXPECT_EQ(listener.wait(), SoundOutcome::Played);
    recording.join();
    pa_simple_free(recorder);

    // From the first sound to the last: the service may have let a moment of silence in when it
    // wanted more late, so the shape is compared, not every sample.
    const auto loud = [](float v) { return std::fabs(v) > 0.002f; };
    const auto first = std::find_if(recorded.begin(), recorded.end(), loud);
    ASSERT_NE(first, recorded.end()) << "nothing reached the device";
    const auto last = std::find_if(recorded.rbegin(), recorded.rend(), loud).base();
    const std::vector<float> heard(recorded.begin() + (first - recorded.begin()) / 2 * 2,
                                   recorded.begin() + (last - recorded.begin() + 1) / 2 * 2);
    EXPECT_NEAR(static_cast<double>(heard.size()) / static_cast<double>(played.size()), 1.0, 0.1) << "about as long";
    const double pitch[] = {stretchAt(heard, 0.1).pitch, stretchAt(heard, 0.3).pitch, stretchAt(heard, 0.5).pitch,
                            stretchAt(heard, 0.7).pitch, stretchAt(heard, 0.9).pitch};
    EXPECT_GT(pitch[0], pitch[1]);
    EXPECT_GT(pitch[1], pitch[2]);
    EXPECT_LT(pitch[2], pitch[3]);
    EXPECT_LT(pitch[3], pitch[4]);
    EXPECT_NEAR(pitch[2], stretchAt(played, 0.5).pitch, 25) << "the vertex at the middle of the range";
    const Stretch left = stretchAt(heard, 0.05), right = stretchAt(heard, 0.95);
    EXPECT_GT(left.left, 3 * left.right);
    EXPECT_GT(right.right, 3 * right.left);
}

#endif

}  // namespace
}  // namespace lomivka
