#include "platform/audio/sound_source.h"

#include <algorithm>
#include <array>

#include "platform/audio/audio.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace tf {

std::span<const char* const> enumNames(SoundState) {
    static constexpr std::array<const char*, 3> kNames{"Stopped", "Playing", "Paused"};
    return kNames;
}

void SoundSource::describe(Fields& f) {
    f.pub("sound", sound);
    f.pub("loop", loop);
    f.pub("volume", volume);
    f.pub("playOnAwake", playOnAwake);
    f.priv("state", state_);
}

Audio* SoundSource::audio() const {
    return world().system<Audio>();
}

AudioDevice* SoundSource::liveDevice() const {
    // Most sources have never played: answer them before looking the audio system up, which
    // every source would otherwise do every frame.
    if (voice_ == 0) return nullptr;
    Audio* a = audio();
    if (!a || generation_ != a->deviceGeneration()) return nullptr;
    return &a->device();
}

void SoundSource::onCreate() {
    // A copy of a playing source gets its fields, not its voice.
    state_ = SoundState::Stopped;
    voice_ = 0;
    // Rendering happens here, at load, rather than in the frame that first plays the sound.
    if (Audio* a = audio(); a && !sound.empty()) a->bank().get(sound.name);
}

void SoundSource::onEnable() {
    if (playOnAwake) play();
}

void SoundSource::onDisable() {
    endVoice();
    state_ = SoundState::Stopped;
}

void SoundSource::onFrame() {
    AudioDevice* d = liveDevice();
    // A looping sound that was playing when the host put in its own device (a window opens
    // after its first scene has loaded) goes on there, from its start and without an event:
    // the game asked for it once.
    if (!d && voice_ != 0 && loop && state_ == SoundState::Playing) {
        Audio* a = audio();
        std::shared_ptr<const Pcm> pcm = a ? a->bank().get(sound.name) : nullptr;
        if (!pcm) return;
        voice_ = a->device().play(std::move(pcm), sentVolume_, loop);
        generation_ = a->deviceGeneration();
        d = &a->device();
    }
    if (!d) return;
    const float v = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
    if (v != sentVolume_) {
        d->setVolume(voice_, v);
        sentVolume_ = v;
    }
    if (loop != sentLoop_) {
        d->setLoop(voice_, loop);
        sentLoop_ = loop;
    }
    if (state_ == SoundState::Playing && !d->isPlaying(voice_)) state_ = SoundState::Stopped;
}

void SoundSource::emit(const char* event) const {
    EventLog& log = world().events();
    if (log.enabled()) log.emit(event, {{"object", object().path()}, {"sound", sound.name}});
}

void SoundSource::endVoice() {
    if (AudioDevice* d = liveDevice()) d->stop(voice_);
    voice_ = 0;
}

void SoundSource::play() {
    if (!isActiveAndEnabled()) return;
    if (state_ == SoundState::Paused && isPaused()) {
        liveDevice()->resume(voice_);
        state_ = SoundState::Playing;
        emit("sound played");
        return;
    }
    endVoice();
    state_ = SoundState::Playing;
    emit("sound played");
    Audio* a = audio();
    if (!a) return;
    // A missing sound was reported by the bank; its play is still logged, so the event log
    // reads the same whether or not a sound file loads.
    std::shared_ptr<const Pcm> pcm = sound.empty() ? nullptr : a->bank().get(sound.name);
    if (!pcm) {
        state_ = SoundState::Stopped;
        return;
    }
    sentVolume_ = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
    sentLoop_ = loop;
    voice_ = a->device().play(std::move(pcm), sentVolume_, loop);
    generation_ = a->deviceGeneration();
}

// Every call is logged, even one that finds nothing to pause or stop: the log shows what the
// game asked for.
void SoundSource::pause() {
    emit("sound paused");
    if (state_ != SoundState::Playing || !isPlaying()) return;
    liveDevice()->pause(voice_);
    state_ = SoundState::Paused;
}

void SoundSource::stop() {
    emit("sound stopped");
    endVoice();
    state_ = SoundState::Stopped;
}

bool SoundSource::isPlaying() const {
    if (state_ != SoundState::Playing) return false;
    const AudioDevice* d = liveDevice();
    return d && d->isPlaying(voice_);
}

bool SoundSource::isPaused() const {
    if (state_ != SoundState::Paused) return false;
    const AudioDevice* d = liveDevice();
    return d && d->isPaused(voice_);
}

void SoundSource::setVolume(float v) {
    volume = v >= 0 ? std::min(v, 1.0f) : 0.0f;  // NaN too
    if (AudioDevice* d = liveDevice()) {
        d->setVolume(voice_, volume);
        sentVolume_ = volume;
    }
}

}  // namespace tf
