// A rendered sound: 16-bit mono samples at one fixed rate. Every sound and every piece of music
// is rendered to this once, at load, and shared read-only by the voices that play it.
//
// A sound may also be only measured: its length is known and its samples are not there. The
// null device of headless runs keeps time by the length alone, so nothing is synthesised for
// a run that nobody hears.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tf {

struct Pcm {
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<int16_t> samples;  // empty in a measured sound
    size_t frames = 0;             // the length in samples, rendered or not

    bool rendered() const { return samples.size() == frames; }
    float seconds() const { return static_cast<float>(frames) / kSampleRate; }
};

}  // namespace tf
