// An off-screen buffer to draw into: the scene at the quality preset's render scale and
// multisampling, and the render targets that cameras draw into on request (the water's
// reflection and refraction), whose colour is a texture that materials read.
#pragma once

#include "hosts/gl/gl.h"

namespace tf {

class GlFramebuffer {
  public:
    GlFramebuffer() = default;
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;
    ~GlFramebuffer() { release(); }

    // (Re)creates the buffer when its description changed. A colour texture can be sampled
    // (samples must be 0); otherwise the colour is a renderbuffer. False when the driver
    // refuses the combination.
    bool ensure(int width, int height, int samples, bool colorTexture, int depthBits);
    void release();

    GLuint fbo() const { return fbo_; }
    GLuint colorTexture() const { return colorTex_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

  private:
    GLuint fbo_ = 0, colorTex_ = 0, colorRb_ = 0, depthRb_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0, depthBits_ = 0;
    bool texture_ = false;
};

}  // namespace tf
