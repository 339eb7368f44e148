// Writes what the window shows (the default framebuffer, after the frame is drawn and before
// it is swapped) to a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tf {

struct ScreenPixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows from the top

    // The pixel at x, y counted from the top left; {r, g, b, a} 0..255.
    const uint8_t* at(int x, int y) const {
        return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    }
};

// The drawable's pixels, top row first.
ScreenPixels readScreenPixels(int width, int height);
bool writePng(const std::string& path, const ScreenPixels& pixels, std::string& error);

}  // namespace tf
