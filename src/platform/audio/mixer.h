// The game's own mixer: every voice summed into one mono stream, with no click where a sound
// starts, stops, pauses or changes volume, and never past full scale.
//
// - A voice starts with a 1.5 ms fade-in (its sound's own envelope is the real attack) and
//   ends, when stopped, paused or cut short by a new play, with a 6 ms fade-out; a sound that
//   plays to its end fades over its last 1.5 ms, in case its last sample is not silence.
// - Volume changes (a voice's or the master's) glide over 6 ms.
// - A peak limiter holds the mix under 0.9 of full scale: its gain drops at once to meet a
//   peak and recovers over about 60 ms, so loud bursts (many explosions) are compressed, not
//   clipped.
//
// It is a whole AudioDevice. Who asks it for samples decides its clock: a host with a sound
// output pulls them as the output needs them (`pull`); without one (headless, a window with no
// device) `update` renders each frame's time. Either way every sample it makes is handed to
// the tap (--audio-out writes it to a WAV file).
#pragma once

#include <functional>
#include <map>
#include <span>
#include <vector>

#include "platform/audio/audio_device.h"

namespace tf {

class Mixer : public AudioDevice {
  public:
    static constexpr int kStartRamp = 64;    // samples: 1.5 ms
    static constexpr int kStopRamp = 256;    // samples: 5.8 ms
    static constexpr int kGlide = 256;       // samples for a volume change
    static constexpr float kCeiling = 0.9f;  // the limiter's ceiling, of full scale

    // Pulled: `update` renders nothing, the host calls `pull`. Not pulled: `update` renders
    // each frame's share of samples.
    explicit Mixer(bool pulled = false) : pulled_(pulled) {}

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

    // Renders the next `out.size()` samples of the mix.
    void pull(std::span<int16_t> out);
    // Hears every sample made, in order.
    void setTap(std::function<void(std::span<const int16_t>)> tap) { tap_ = std::move(tap); }
    // Where voices began and ended (a fade-out's end, or a sound's last sample), in samples
    // since the mixer was made, with the step the voice made there: its first sample's level
    // at a start, its last one's at an end (full scale 1). A click is such a step.
    struct Edge {
        uint64_t sample;
        bool start;
        float step;
    };
    void keepEdges(bool keep) { keepEdges_ = keep; }
    const std::vector<Edge>& edges() const { return edges_; }
    size_t voiceCount() const { return voices_.size(); }
    uint64_t samplesMade() const { return made_; }

  private:
    enum class State { Playing, Pausing, Paused, Stopping };
    struct Voice {
        std::shared_ptr<const Pcm> sound;
        size_t position = 0;
        float gain = 0;    // now, ramping toward target
        float target = 1;  // the voice's volume
        int fadeIn = kStartRamp;
        int fadeOut = 0;    // samples left of a fade to silence
        bool fresh = true;  // its next sample is its first since a start or a resume
        float last = 0;     // its last sample in the mix
        bool loop = false;
        State state = State::Playing;
    };
    void render(std::span<int16_t> out);
    void edge(bool start, uint64_t at, float step);

    bool pulled_;
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    float master_ = 1, masterGain_ = 1;
    float limiterEnvelope_ = 0;
    double owed_ = 0;  // samples of frame time not yet rendered
    uint64_t made_ = 0;
    std::vector<float> mix_;
    std::vector<int16_t> frame_;  // a frame's samples on the frame clock
    std::function<void(std::span<const int16_t>)> tap_;
    bool keepEdges_ = false;
    std::vector<Edge> edges_;
};

}  // namespace tf
