// Sound through OpenAL Soft: each voice is an OpenAL source playing a buffer made once per
// rendered sound. Sources are pooled (a burst of gunfire reuses finished ones rather than
// asking the driver for new ones every shot); when every source is busy a new sound is
// dropped, which an arcade mix hides well, rather than cutting one that is playing.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace tf {

class OpenAlDevice : public AudioDevice {
  public:
    static constexpr int kMaxSources = 48;

    // The default output device, or none with the reason.
    static std::unique_ptr<OpenAlDevice> open(std::string& why);
    ~OpenAlDevice() override;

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

  private:
    OpenAlDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    ALuint bufferFor(const std::shared_ptr<const Pcm>& sound);
    ALuint takeSource();
    void release(VoiceId voice);

    struct Voice {
        ALuint source = 0;
        std::shared_ptr<const Pcm> sound;
    };
    struct Buffer {
        std::weak_ptr<const Pcm> sound;
        ALuint id = 0;
    };
    ALCdevice* device_;
    ALCcontext* context_;
    std::map<VoiceId, Voice> voices_;
    std::map<const Pcm*, Buffer> buffers_;
    std::vector<ALuint> freeSources_;
    int sourceCount_ = 0;
    VoiceId next_ = 1;
    float master_ = 1;
};

}  // namespace tf
