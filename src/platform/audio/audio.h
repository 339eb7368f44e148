// The sound service of a world: the device that plays (the null device until a host installs
// its own), the bank of sounds, and the master volume. The bank renders only for a device that
// plays samples, and keeps its renders in the user's cache folder between runs.
//
//     world.system<Audio>()->setDevice(std::make_unique<Mixer>(true));   // a host
//
// It takes no part in game time: each frame it hands the device the frame's real time.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio_device.h"
#include "platform/audio/sound_bank.h"
#include "platform/core/system.h"

namespace tf {

class World;

class Audio : public System {
  public:
    explicit Audio(World& world);
    ~Audio() override;

    AudioDevice& device() { return *device_; }
    // Replacing the device silences every voice of the old one; sources start afresh on their
    // next play. Null puts the null device back.
    void setDevice(std::unique_ptr<AudioDevice> device);
    // Counts device changes: a source's voice belongs to the device of its generation.
    uint32_t deviceGeneration() const { return generation_; }

    SoundBank& bank() { return bank_; }

    void setMasterVolume(float volume);
    float masterVolume() const;

    void update(float dt) override;

  private:
    World& world_;
    std::unique_ptr<AudioDevice> device_;
    SoundBank bank_;
    uint32_t generation_ = 1;
};

}  // namespace tf
