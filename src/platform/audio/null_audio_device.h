// The device of headless runs and tests: no output, but it keeps time. A voice plays for its
// sound's length in real (unscaled) time, then ends unless it loops; pausing holds its place.
// Every call is kept in `calls()` so that tests can see what the device was asked to do.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace tf {

class NullAudioDevice : public AudioDevice {
  public:
    struct Call {
        std::string action;  // "play", "pause", "resume", "stop", "volume"
        VoiceId voice = 0;
        std::string sound;
        float volume = 0;
        bool loop = false;
    };

    VoiceId play(std::shared_ptr<const Pcm> sound, float volume, bool loop) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    bool isPaused(VoiceId voice) const override;
    void setVolume(VoiceId voice, float volume) override;
    void setLoop(VoiceId voice, bool loop) override;
    void setMasterVolume(float volume) override;
    float masterVolume() const override { return master_; }
    void update(float unscaledDt) override;
    // It keeps time by a sound's length alone.
    bool needsSamples() const override { return false; }

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Seconds into its sound that a voice has played (looping voices wrap); -1 when gone.
    double position(VoiceId voice) const;
    float volume(VoiceId voice) const;
    size_t voiceCount() const { return voices_.size(); }

  private:
    struct Voice {
        std::shared_ptr<const Pcm> sound;
        float volume = 1;
        bool loop = false;
        bool paused = false;
        double position = 0;
    };
    std::map<VoiceId, Voice> voices_;
    std::vector<Call> calls_;
    VoiceId next_ = 1;
    float master_ = 1;
};

}  // namespace tf
