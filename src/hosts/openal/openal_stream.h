// Sound through OpenAL (OpenAL Soft on desktops, Emscripten's over Web Audio in the browser):
// the game's own mixer (platform/audio/mixer.h) makes one mono stream, played here by one
// OpenAL source from a small queue of buffers that is topped up every frame. Mixing in the game
// rather than in OpenAL keeps every start, stop and volume change click-free and under full scale,
// and makes what a player hears the very samples that
// --audio-out writes.
//
// The queue holds about 70 ms (4 buffers of 768 samples): enough for a frame that runs long,
// short enough that a shot sounds with its flash. A stall longer than that (a dragged
// window) empties it; the source then starts again with the next frame's samples.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <vector>

namespace tf {

class Mixer;

class OpenAlStream {
  public:
    static constexpr int kBuffers = 4;
    static constexpr int kBufferSamples = 768;

    // The default output device, or none with the reason.
    static std::unique_ptr<OpenAlStream> open(std::string& why);
    ~OpenAlStream();
    OpenAlStream(const OpenAlStream&) = delete;
    OpenAlStream& operator=(const OpenAlStream&) = delete;

    // Refills every buffer the source has finished with from `mixer`; once a frame.
    void pump(Mixer& mixer);

  private:
    OpenAlStream(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    void queue(Mixer& mixer, ALuint buffer);

    ALCdevice* device_;
    ALCcontext* context_;
    ALuint source_ = 0;
    std::vector<ALuint> buffers_;
    std::vector<int16_t> samples_;
    bool started_ = false;
};

}  // namespace tf
