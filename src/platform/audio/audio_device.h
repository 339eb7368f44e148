// What a host's sound output offers the engine: voices that play a shared PCM buffer with a
// volume, once or looping, and a master volume. The host mixes; the engine never touches
// samples after they are rendered.
//
// A voice is named by a small id that the device hands out; 0 is no voice. Ids are never
// reused within a run, so a stale id held by a removed source is harmless: every call on it
// does nothing and `isPlaying` reads false. A voice that finishes (not looping) is freed by the
// device itself.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/pcm.h"

namespace tf {

using VoiceId = uint32_t;

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // Starts a new voice at the start of `sound`; returns 0 when nothing could play.
    virtual VoiceId play(std::shared_ptr<const Pcm> sound, float volume, bool loop) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    virtual void stop(VoiceId voice) = 0;
    // True while the voice is sounding or paused mid-way; false once stopped or finished.
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual bool isPaused(VoiceId voice) const = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void setLoop(VoiceId voice, bool loop) = 0;
    // The listener's volume: every voice is scaled by it. 0..1.
    virtual void setMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;
    // Once a frame with the frame's real (unscaled) time: sound never follows the time scale.
    virtual void update(float unscaledDt) = 0;
    // Whether the device plays samples. One that only keeps time (the null device) is handed
    // measured sounds, and nothing is synthesised for it.
    virtual bool needsSamples() const { return true; }
};

}  // namespace tf
