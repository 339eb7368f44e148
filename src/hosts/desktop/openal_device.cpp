/*
 * Plays sounds through OpenAL, one source per voice, and hands out ids that stay harmless after a
 * voice has ended. Sample data is uploaded once per sound and shared by its voices, while sources
 * return to a free list for the next play. The update call has to run regularly: it takes back the
 * sources of finished voices and deletes the buffers of sounds nobody holds any more.
 */
#include "hosts/desktop/openal_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace tf {

namespace {

// Looking for an output, the sound libraries print a page of their own complaints when there
// is none (a server, a container, CI). The game says it once, in its own words; their lines
// are kept off the terminal while the device is opened.
class QuietStderr {
  public:
    // Descriptor 2 belongs to the whole process, so output from other threads is dropped too while
    // this object lives. If either descriptor cannot be had, stderr stays as it was.
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(2);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        // Flushed before the descriptor is restored, so text still buffered goes to the null
        // device as well.
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
    }

  private:
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::open(std::string& why) {
    ALCdevice* device = nullptr;
    {
        // The inner block ends the silence right after the device is opened, before any later
        // message.
        QuietStderr quiet;
        device = alcOpenDevice(nullptr);
    }
    if (!device) {
        why = "no sound output device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        why = "the sound device refused a context";
        // The context goes before its device, here as in the destructor.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    alDistanceModel(AL_NONE);  // the game's sounds are not placed in space
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context));
}

OpenAlDevice::~OpenAlDevice() {
    // Voices give their sources to the free list so that one loop deletes them all. Sources go
    // before buffers because OpenAL refuses to delete a buffer still attached to a source.
    for (auto& [id, v] : voices_) {
        alSourceStop(v.source);
        freeSources_.push_back(v.source);
    }
    voices_.clear();
    for (ALuint s : freeSources_) alDeleteSources(1, &s);
    for (auto& [p, b] : buffers_) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

ALuint OpenAlDevice::bufferFor(const std::shared_ptr<const Pcm>& sound) {
    // The key is the sound's bare address and the entry does not keep the sound alive, so a match
    // counts only while its sound still exists.
    auto it = buffers_.find(sound.get());
    if (it != buffers_.end() && !it->second.sound.expired()) return it->second.id;
    if (it != buffers_.end()) {
        // The address was reused by a new sound after the old one was freed.
        alDeleteBuffers(1, &it->second.id);
        buffers_.erase(it);
    }
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, AL_FORMAT_MONO16, sound->samples.data(),
                 ALsizei(sound->samples.size() * sizeof(int16_t)), Pcm::kSampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        return 0;
    }
    buffers_[sound.get()] = Buffer{sound, b};
    return b;
}

ALuint OpenAlDevice::takeSource() {
    if (!freeSources_.empty()) {
        const ALuint s = freeSources_.back();
        freeSources_.pop_back();
        return s;
    }
    // The limit counts sources ever created, not those in use; reused ones were taken above. A
    // return of 0 means no source.
    if (sourceCount_ >= kMaxSources) return 0;
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    ++sourceCount_;
    return s;
}

VoiceId OpenAlDevice::play(std::shared_ptr<const Pcm> sound, float volume, bool loop) {
    // The id is used up before anything can fail. A play that finds no buffer or source returns an
    // id missing from the voices, which every other call ignores or reports as not playing.
    const VoiceId id = next_++;
    // A silent sound still gets an id, which simply reads as finished.
    if (!sound || sound->samples.empty()) return id;
    const ALuint buffer = bufferFor(sound);
    if (!buffer) return id;
    const ALuint source = takeSource();
    if (!source) return id;
    alSourcei(source, AL_BUFFER, ALint(buffer));
    alSourcef(source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Position zero relative to the listener keeps the sound centred wherever the listener is.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcePlay(source);
    // The voice holds the sound, so its buffer cannot expire and be deleted while a source still
    // uses it.
    voices_[id] = Voice{source, std::move(sound)};
    return id;
}

void OpenAlDevice::release(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    alSourceStop(it->second.source);
    // Detaching the buffer lets it be deleted later while the source waits in the free list.
    alSourcei(it->second.source, AL_BUFFER, 0);
    freeSources_.push_back(it->second.source);
    voices_.erase(it);
}

void OpenAlDevice::pause(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) alSourcePause(it->second.source);
}

void OpenAlDevice::resume(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    ALint state = 0;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    // Playing a source that is already playing would restart it from the beginning, so only a
    // paused one is touched.
    if (state == AL_PAUSED) alSourcePlay(it->second.source);
}

void OpenAlDevice::stop(VoiceId voice) {
    release(voice);
}

bool OpenAlDevice::isPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    ALint state = 0;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    // A paused voice counts as playing, so waiting for a sound to end does not finish early on a
    // pause.
    return state == AL_PLAYING || state == AL_PAUSED || state == AL_INITIAL;
}

bool OpenAlDevice::isPaused(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    ALint state = 0;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    return state == AL_PAUSED;
}

void OpenAlDevice::setVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end())
        alSourcef(it->second.source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlDevice::setLoop(VoiceId voice, bool loop) {
    if (auto it = voices_.find(voice); it != voices_.end())
        alSourcei(it->second.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlDevice::setMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    // The listener's gain multiplies each source's own: master 0.5 with a voice at 0.5 is heard at
    // 0.25.
    alListenerf(AL_GAIN, master_);
}

void OpenAlDevice::update(float) {
    // Ids are gathered first because release erases from the map being walked.
    std::vector<VoiceId> finished;
    for (auto& [id, v] : voices_) {
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) finished.push_back(id);
    }
    for (VoiceId id : finished) release(id);
    // Runs after the releases, since dropping a voice may free the last hold on its sound and let
    // the buffer go in the same update.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.sound.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tf
