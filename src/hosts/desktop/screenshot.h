// Writes what the window shows (the default framebuffer, after the frame is drawn and before
// it is swapped) to a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tf {

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
};

// The drawable's pixels, top row first.
Pixels readScreenPixels(int width, int height);
bool writePng(const std::string& path, const Pixels& pixels, std::string& error);

}  // namespace tf
