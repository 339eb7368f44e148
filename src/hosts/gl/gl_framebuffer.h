// An off-screen buffer to draw into: the scene at the quality preset's render scale and
// multisampling, and the render targets that cameras draw into on request (the water's
// reflection and refraction), whose colour is a texture that materials read.
#pragma once

#include <memory>

#include "hosts/gl/gl.h"

namespace tf {

// A depth buffer that several framebuffers draw with in turn (the water's reflection and
// refraction are rendered one after the other, each clearing depth first, so one buffer
// serves both: half a megabyte less at 512 x 512). A render target's depth is therefore not
// kept from one of its renders to the next.
class GlDepthBuffer {
  public:
    GlDepthBuffer(int width, int height, int depthBits);
    ~GlDepthBuffer();
    GlDepthBuffer(const GlDepthBuffer&) = delete;
    GlDepthBuffer& operator=(const GlDepthBuffer&) = delete;
    GLuint renderbuffer() const { return rb_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }

  private:
    GLuint rb_ = 0;
    int width_, height_, depthBits_;
};

class GlFramebuffer {
  public:
    GlFramebuffer() = default;
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;
    ~GlFramebuffer() { release(); }

    // (Re)creates the buffer when its description changed. A colour texture can be sampled
    // (samples must be 0); otherwise the colour is a renderbuffer. False when the driver
    // refuses the combination. With `sharedDepth` (of the same size, not multisampled) the
    // buffer draws with that depth buffer instead of one of its own.
    bool ensure(int width, int height, int samples, bool colorTexture, int depthBits,
                std::shared_ptr<GlDepthBuffer> sharedDepth = nullptr);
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
    std::shared_ptr<GlDepthBuffer> sharedDepth_;
};

}  // namespace tf
