// Writes 16-bit mono PCM at 44.1 kHz as a WAV file (--audio-out), so that what the game
// sounded like can be measured without a sound device. The header's sizes are filled in at
// close; a file cut short by a crash still plays up to its last whole write in most players.
#pragma once

#include <cstdint>
#include <fstream>
#include <span>
#include <string>

namespace tf {

class WavWriter {
  public:
    ~WavWriter() { close(); }
    // Starts the file (replacing one there); false with a line saying why.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return out_.is_open(); }
    void write(std::span<const int16_t> samples);
    // Fills in the sizes; false if the file could not be written.
    bool close();
    uint64_t sampleCount() const { return samples_; }

  private:
    std::ofstream out_;
    uint64_t samples_ = 0;
};

}  // namespace tf
