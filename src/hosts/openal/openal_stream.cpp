#include "hosts/openal/openal_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/audio/mixer.h"
#include "platform/audio/pcm.h"

namespace tf {

namespace {

// Looking for an output, the sound libraries print a page of their own complaints when there
// is none (a server, a container, CI). The game says it once, in its own words; their lines
// are kept off the terminal while the device is opened.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(2);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<OpenAlStream> OpenAlStream::open(std::string& why) {
    ALCdevice* device = nullptr;
    {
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
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenAlStream> s(new OpenAlStream(device, context));
    alDistanceModel(AL_NONE);  // the game's sound is not placed in space
    alGenSources(1, &s->source_);
    s->buffers_.resize(kBuffers);
    alGenBuffers(kBuffers, s->buffers_.data());
    if (alGetError() != AL_NO_ERROR) {
        why = "the sound device refused a source";
        return nullptr;
    }
    alSourcei(s->source_, AL_SOURCE_RELATIVE, AL_TRUE);
    s->samples_.resize(kBufferSamples);
    return s;
}

OpenAlStream::~OpenAlStream() {
    if (source_) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
    }
    if (!buffers_.empty()) alDeleteBuffers(ALsizei(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenAlStream::queue(Mixer& mixer, ALuint buffer) {
    mixer.pull(samples_);
    alBufferData(buffer, AL_FORMAT_MONO16, samples_.data(),
                 ALsizei(samples_.size() * sizeof(int16_t)), Pcm::kSampleRate);
    alSourceQueueBuffers(source_, 1, &buffer);
}

void OpenAlStream::pump(Mixer& mixer) {
    if (!started_) {
        for (ALuint b : buffers_) queue(mixer, b);
        alSourcePlay(source_);
        started_ = true;
        return;
    }
    ALint done = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &done);
    for (ALint i = 0; i < done; ++i) {
        ALuint b = 0;
        alSourceUnqueueBuffers(source_, 1, &b);
        queue(mixer, b);
    }
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // Ran dry (a stall): play on from the fresh samples.
    if (state != AL_PLAYING) alSourcePlay(source_);
}

}  // namespace tf
