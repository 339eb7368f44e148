/*
 * Owns the output device and keeps the sound bank in step with it. A NullAudioDevice stands in
 * whenever no other is given, so device_ is not null and the methods use it unchecked.
 */
#include "platform/audio/audio.h"

#include "platform/audio/null_audio_device.h"
#include "platform/core/world.h"

namespace tf {

Audio::Audio(World& world) : world_(world), device_(std::make_unique<NullAudioDevice>()) {
    bank_.setLog(&world.log());
    bank_.setRenders(device_->needsSamples());
    bank_.setDiskCache(SoundCache(SoundCache::userFolder()));
}

Audio::~Audio() = default;

void Audio::setDevice(std::unique_ptr<AudioDevice> device) {
    // Read before the old device is destroyed, so the volume carries over to the new one.
    const float master = device_->masterVolume();
    device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    device_->setMasterVolume(master);
    // A device that plays gets rendered sounds, one that only keeps time measured ones.
    bank_.setRenders(device_->needsSamples());
    ++generation_;
}

void Audio::setMasterVolume(float volume) {
    device_->setMasterVolume(volume);
}

float Audio::masterVolume() const {
    return device_->masterVolume();
}

void Audio::update(float) {
    // The passed delta is ignored in favour of the clock's unscaled one.
    device_->update(world_.clock().unscaledDeltaTime());
}

}  // namespace tf
