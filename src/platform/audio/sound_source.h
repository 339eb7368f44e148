// A sound on an object: one voice at a time, played, paused and stopped from code, or on
// its own when it becomes active (playOnAwake).
//
// Play on a paused source resumes it; play on a playing source starts it again from the
// start; play on a disabled source does nothing. Sound runs in real time, so pausing the game
// (time scale 0) leaves it playing; the game pauses what it wants paused. Every play, pause
// and stop call is written to the event log as "sound played" / "sound paused" / "sound
// stopped" with the object's path and the sound's name, the same on every host. When the source is
// disabled or removed its voice ends quietly, with no event: nobody asked for that stop.
#pragma once

#include <span>

#include "platform/audio/audio_device.h"
#include "platform/core/component.h"
#include "platform/data/fields.h"

namespace tf {

class Audio;

enum class SoundState { Stopped, Playing, Paused };
std::span<const char* const> enumNames(SoundState);

class SoundSource : public Component {
  public:
    SoundRef sound;
    bool loop = false;
    float volume = 1;  // 0..1
    bool playOnAwake = false;

    void describe(Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

    void play();
    void pause();
    void stop();
    bool isPlaying() const;
    bool isPaused() const;
    // Also changes a voice that is playing.
    void setVolume(float v);
    void setSound(SoundRef s) { sound = std::move(s); }

  private:
    Audio* audio() const;
    AudioDevice* liveDevice() const;  // the device that owns voice_, or null
    void emit(const char* event) const;
    void endVoice();

    SoundState state_ = SoundState::Stopped;
    VoiceId voice_ = 0;
    uint32_t generation_ = 0;  // the Audio device generation that voice_ belongs to
    float sentVolume_ = -1;    // the volume the device last heard, so field writes reach it
    bool sentLoop_ = false;
};

}  // namespace tf
