/*
 * Reads the back buffer into memory, turns it the right way up and makes it opaque, so that the
 * result can go straight to the PNG writer.
 */
#include "hosts/gl/screenshot.h"

#include <stb_image_write.h>

#include <cstring>

#include "hosts/gl/gl.h"

namespace tf {

ScreenPixels readScreenPixels(int width, int height) {
    ScreenPixels p;
    p.width = width;
    p.height = height;
    // Widened before multiplying, so that a large size cannot overflow int.
    p.rgba.resize(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    // GL reads bottom-up; PNG rows go top-down.
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swapping stops at half the height: of 5 rows, 0 and 4 then 1 and 3 change places, and row 2
    // stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = p.rgba.data() + size_t(y) * row;
        uint8_t* b = p.rgba.data() + size_t(height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // The window has no use for alpha; a PNG viewer would show it as holes.
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
}

bool writePng(const std::string& path, const ScreenPixels& pixels, std::string& error) {
    // The last argument is the stride: rows are packed without padding.
    if (!stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(),
                        pixels.width * 4)) {
        error = "cannot write the screenshot \"" + path + "\"";
        return false;
    }
    return true;
}

}  // namespace tf
