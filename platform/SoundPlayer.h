// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays stereo sound through the system's own sound service (PulseAudio, or PipeWire's
// PulseAudio server, on Linux; the wave output on Windows) on a thread of its own, so the window
// never waits for it. A new sound stops the one playing; a stopped sound falls silent within a
// moment while its thread ends on its own.

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace lomivka {

enum class SoundOutcome { Played, Stopped, NoDevice };

class SoundPlayer {
public:
    // whenDone runs in context's thread when a sound ends, with how it ended. context outlives
    // the player (it usually owns it).
    using WhenDone = std::function<void(SoundOutcome)>;
    SoundPlayer(QObject* context, WhenDone whenDone);
    ~SoundPlayer();  // stops the sound and waits for the threads
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Samples at `rate` per second and channel, left and right interleaved, each within ±1;
    // `name` is what the system's mixer shows for the sound.
    void play(std::vector<float> samples, int rate, const QString& name);
    void stop();
    bool playing() const;

private:
    struct VoiceState {
        std::atomic<bool> stop{false}, ended{false};
    };
    struct Voice {
        std::thread thread;
        std::shared_ptr<VoiceState> state;
    };
    QObject* context_;
    WhenDone whenDone_;
    std::vector<Voice> voices_;  // the last is the sound playing, if any; the others are ending
};

}  // namespace lomivka
