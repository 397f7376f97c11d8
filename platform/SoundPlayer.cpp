// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundPlayer.h"

#include <QMetaObject>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#include <mmsystem.h>
#else
#include <dlfcn.h>
#include <pulse/simple.h>
#endif

namespace lomivka {

namespace {

std::vector<std::int16_t> toPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        const float v = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        return static_cast<std::int16_t>(std::lround(v * 32767.0f));
    });
    return pcm;
}

#ifdef Q_OS_WIN

SoundOutcome playPcm(const std::vector<std::int16_t>& pcm, int rate, const QString&, const std::atomic<bool>& stop) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = static_cast<DWORD>(rate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HWAVEOUT out = nullptr;
    const MMRESULT opened = waveOutOpen(&out, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done), 0, CALLBACK_EVENT);
    if (opened != MMSYSERR_NOERROR) {
        CloseHandle(done);
        return SoundOutcome::NoDevice;
    }
    WAVEHDR header{};
    header.lpData = reinterpret_cast<LPSTR>(const_cast<std::int16_t*>(pcm.data()));
    header.dwBufferLength = static_cast<DWORD>(pcm.size() * sizeof(std::int16_t));
    waveOutPrepareHeader(out, &header, sizeof header);
    waveOutWrite(out, &header, sizeof header);
    bool stopped = false;
    while (!(header.dwFlags & WHDR_DONE)) {
        if (stop && !stopped) {
            waveOutReset(out);  // marks the buffer done at once
            stopped = true;
        }
        WaitForSingleObject(done, 50);
    }
    waveOutUnprepareHeader(out, &header, sizeof header);
    waveOutClose(out);
    CloseHandle(done);
    return stopped ? SoundOutcome::Stopped : SoundOutcome::Played;
}

#else

// libpulse-simple brings a dozen libraries (libpulse, libsndfile and its codecs …) that every
// start would otherwise load and relocate: it is loaded on the first sound instead. Its headers
// still give the functions' types.
struct PulseSimple {
    decltype(&pa_simple_new) newStream;
    decltype(&pa_simple_write) write;
    decltype(&pa_simple_drain) drain;
    decltype(&pa_simple_flush) flush;
    decltype(&pa_simple_free) free;
};

template <typename Function>
bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<PulseSimple> loadPulseSimple() {
    void* library = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);  // kept for the whole run
    if (!library) return std::nullopt;
    PulseSimple api{};
    if (resolve(library, "pa_simple_new", api.newStream) && resolve(library, "pa_simple_write", api.write) &&
        resolve(library, "pa_simple_drain", api.drain) && resolve(library, "pa_simple_flush", api.flush) &&
        resolve(library, "pa_simple_free", api.free))
        return api;
    dlclose(library);
    return std::nullopt;
}

// Null when the library is missing: then there is no sound service to play through.
const PulseSimple* pulseSimple() {
    static const std::optional<PulseSimple> api = loadPulseSimple();  // loaded once, by the first sound's thread
    return api ? &*api : nullptr;
}

SoundOutcome playPcm(const std::vector<std::int16_t>& pcm, int rate, const QString& name, const std::atomic<bool>& stop) {
    const pa_sample_spec format{PA_SAMPLE_S16LE, static_cast<std::uint32_t>(rate), 2};
    // A short buffer, so that little is heard after a stop, yet long enough that the sound does
    // not break up when the service is slow to want more.
    const std::size_t chunk = static_cast<std::size_t>(rate / 20) * 2;  // 50 ms
    pa_buffer_attr buffer{};
    buffer.maxlength = buffer.minreq = buffer.prebuf = buffer.fragsize = static_cast<std::uint32_t>(-1);
    buffer.tlength = static_cast<std::uint32_t>(4 * chunk * sizeof(std::int16_t));
    const PulseSimple* pulse = pulseSimple();
    if (!pulse) return SoundOutcome::NoDevice;
    int error = 0;
    pa_simple* out = pulse->newStream(nullptr, "Lomivka", PA_STREAM_PLAYBACK, nullptr, name.toUtf8().constData(),
                                      &format, nullptr, &buffer, &error);
    if (!out) return SoundOutcome::NoDevice;
    for (std::size_t at = 0; at < pcm.size() && !stop; at += chunk) {
        const std::size_t count = std::min(chunk, pcm.size() - at);
        if (pulse->write(out, pcm.data() + at, count * sizeof(std::int16_t), &error) < 0) {
            pulse->free(out);
            return SoundOutcome::NoDevice;
        }
    }
    if (stop)
        pulse->flush(out, &error);
    else
        pulse->drain(out, &error);
    pulse->free(out);
    return stop ? SoundOutcome::Stopped : SoundOutcome::Played;
}

#endif

}  // namespace

SoundPlayer::SoundPlayer(QObject* context, WhenDone whenDone) : context_(context), whenDone_(std::move(whenDone)) {}

// Only here does the window wait for a sound's thread: a write to the sound service can wait as
// long as the service takes to want more.
SoundPlayer::~SoundPlayer() {
    stop();
    for (Voice& voice : voices_) voice.thread.join();
}

void SoundPlayer::stop() {
    if (!voices_.empty()) voices_.back().state->stop = true;
}

bool SoundPlayer::playing() const { return !voices_.empty() && !voices_.back().state->stop && !voices_.back().state->ended; }

void SoundPlayer::play(std::vector<float> samples, int rate, const QString& name) {
    stop();
    // Sounds stopped before now end on their own; those that have ended are let go.
    for (auto voice = voices_.begin(); voice != voices_.end();) {
        if (voice->state->ended) {
            voice->thread.join();
            voice = voices_.erase(voice);
        } else {
            ++voice;
        }
    }
    auto state = std::make_shared<VoiceState>();
    std::thread thread([pcm = toPcm16(samples), rate, name, state, context = context_, whenDone = whenDone_] {
        const SoundOutcome outcome = playPcm(pcm, rate, name, state->stop);
        state->ended = true;
        if (whenDone) QMetaObject::invokeMethod(context, [whenDone, outcome] { whenDone(outcome); }, Qt::QueuedConnection);
    });
    voices_.push_back({std::move(thread), std::move(state)});
}

}  // namespace lomivka
