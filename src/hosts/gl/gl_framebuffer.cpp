/*
 * Creates and frees the GL objects behind off-screen drawing, so every call here, destructors
 * included, needs the GL context current. ensure is meant to be called freely: it compares the
 * request with what it holds, returns at once if they match, and otherwise releases everything and
 * builds anew. Depth comes either from a renderbuffer of its own or from a GlDepthBuffer held
 * jointly with other framebuffers.
 */
#include "hosts/gl/gl_framebuffer.h"

namespace tf {

namespace {

GLenum depthFormatFor(int depthBits) {
    return depthBits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8;
}

// Must branch on the same limit as depthFormatFor: the packed 24-bit format carries stencil and is
// attached to both points, while the 16-bit one has depth alone.
GLenum depthAttachmentFor(int depthBits) {
    return depthBits <= 16 ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT;
}

}  // namespace

GlDepthBuffer::GlDepthBuffer(int w, int h, int depthBits)
    : width_(w), height_(h), depthBits_(depthBits) {
    glGenRenderbuffers(1, &rb_);
    glBindRenderbuffer(GL_RENDERBUFFER, rb_);
    glRenderbufferStorage(GL_RENDERBUFFER, depthFormatFor(depthBits), w, h);
}

GlDepthBuffer::~GlDepthBuffer() {
    if (rb_) glDeleteRenderbuffers(1, &rb_);
}

void GlFramebuffer::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colorTex_) glDeleteTextures(1, &colorTex_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    // Zeroed names make a second release harmless and force the next ensure to rebuild. A shared
    // depth buffer only loses this reference.
    fbo_ = colorTex_ = colorRb_ = depthRb_ = 0;
    width_ = height_ = 0;
    sharedDepth_.reset();
}

bool GlFramebuffer::ensure(int w, int h, int samples, bool colorTexture, int depthBits,
                           std::shared_ptr<GlDepthBuffer> sharedDepth) {
    // Rejecting an unsuitable buffer before the comparison below matters: null then equals the
    // stored null, so repeating the same request does not rebuild each time.
    if (sharedDepth && (sharedDepth->width() != w || sharedDepth->height() != h ||
                        sharedDepth->depthBits() != depthBits || samples > 0))
        sharedDepth.reset();  // not one this buffer can draw with: a depth buffer of its own
    if (fbo_ && w == width_ && h == height_ && samples == samples_ && colorTexture == texture_ &&
        depthBits == depthBits_ && sharedDepth == sharedDepth_)
        return true;
    release();
    width_ = w;
    height_ = h;
    samples_ = samples;
    texture_ = colorTexture;
    depthBits_ = depthBits;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    if (colorTexture) {
        glGenTextures(1, &colorTex_);
        glBindTexture(GL_TEXTURE_2D, colorTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The texture has a single level, and GL's default minifying filter expects mipmaps,
        // without which it would sample as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
    } else {
        glGenRenderbuffers(1, &colorRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
        // With samples at 0 this allocates ordinary single-sampled storage.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    }
    sharedDepth_ = std::move(sharedDepth);
    GLuint depth = sharedDepth_ ? sharedDepth_->renderbuffer() : 0;
    if (!depth) {
        glGenRenderbuffers(1, &depthRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depthFormatFor(depthBits), w, h);
        depth = depthRb_;
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachmentFor(depthBits), GL_RENDERBUFFER,
                              depth);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Leaves the default framebuffer bound on success and failure alike, so a caller must bind
    // fbo() before drawing into it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) release();
    return ok;
}

}  // namespace tf
