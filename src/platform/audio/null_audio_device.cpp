/*
 * Keeps a position in seconds for each voice and a log of the play, pause, resume, stop and volume
 * calls, and makes no samples. `update` moves unpaused voices on and erases those that have ended;
 * the queries read what remains. A call on an id that is gone returns before it is logged.
 */
#include "platform/audio/null_audio_device.h"

#include <algorithm>
#include <cmath>

namespace tf {

VoiceId NullAudioDevice::play(std::shared_ptr<const Pcm> sound, float volume, bool loop) {
    // Taken before `sound` is moved into the voice below; a null sound is logged with an empty
    // name.
    const std::string name = sound ? sound->name : std::string();
    const VoiceId id = next_++;
    // The log keeps the volume as it was asked for, while the voice holds it clamped: a play at
    // 1.5 is logged as 1.5 and `volume` reads 1.
    calls_.push_back({"play", id, name, volume, loop});
    // An empty sound still gets a voice: it simply ends at once.
    voices_[id] = Voice{std::move(sound), std::clamp(volume, 0.0f, 1.0f), loop, false, 0};
    return id;
}

void NullAudioDevice::pause(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.paused = true;
    calls_.push_back({"pause", voice, it->second.sound ? it->second.sound->name : "", 0, false});
}

void NullAudioDevice::resume(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.paused = false;
    calls_.push_back({"resume", voice, it->second.sound ? it->second.sound->name : "", 0, false});
}

void NullAudioDevice::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Logged before the erase, because the entry takes its name from the voice.
    calls_.push_back({"stop", voice, it->second.sound ? it->second.sound->name : "", 0, false});
    voices_.erase(it);
}

bool NullAudioDevice::isPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    // An ended voice reads false here even before the next `update` erases it.
    return v.loop || (v.sound && v.position < v.sound->seconds());
}

bool NullAudioDevice::isPaused(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.paused && isPlaying(voice);
}

void NullAudioDevice::setVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    calls_.push_back({"volume", voice, it->second.sound ? it->second.sound->name : "",
                      it->second.volume, it->second.loop});
}

void NullAudioDevice::setLoop(VoiceId voice, bool loop) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.loop = loop;
}

void NullAudioDevice::setMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudioDevice::update(float unscaledDt) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) v.position += unscaledDt;
        const double len = v.sound ? v.sound->seconds() : 0;
        if (v.loop && len > 0) {
            // Wrapping keeps the overshoot: a 2 s sound at 1.9 s that moves on by 0.3 s continues
            // at 0.2 s. The test for a length above zero keeps `fmod` from dividing by zero.
            v.position = std::fmod(v.position, len);
            ++it;
        } else if (!v.loop && v.position >= len) {
            it = voices_.erase(it);
        } else {
            // Reached by voices still within their sound, and by looping ones of zero length,
            // which stay until stopped or no longer looping.
            ++it;
        }
    }
}

double NullAudioDevice::position(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1 : it->second.position;
}

float NullAudioDevice::volume(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : it->second.volume;
}

}  // namespace tf
