// A rendered sound: 16-bit mono samples at one fixed rate. Every sound and every piece of music
// is rendered to this once, at load, and shared read-only by the voices that play it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tf {

struct Pcm {
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<int16_t> samples;

    float seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

}  // namespace tf
