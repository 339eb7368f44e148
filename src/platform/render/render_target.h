// An off-screen colour texture with a depth buffer that a camera can render into and a
// material can read. The engine owns only the description; the host makes the GPU side the
// first time it meets a target and keeps it in `device`, so dropping the last reference frees
// both (the water drops its targets whenever it leaves the view).
#pragma once

#include <cstdint>
#include <memory>

namespace tf {

class RenderTarget {
  public:
    // A square power-of-two texture is what the water asks for; other sizes are allowed.
    static std::shared_ptr<RenderTarget> create(int width, int height, int depthBits = 16);

    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }
    bool isPowerOfTwo() const;
    // Unique for the process: hosts key their caches by it, never by address.
    uint64_t id() const { return id_; }
    // Grows each time a camera has rendered into the target.
    uint64_t renderCount() const { return renderCount_; }
    void markRendered() { ++renderCount_; }

    // The host's GPU resources for this target; freed with it.
    std::shared_ptr<void> device;

  private:
    RenderTarget() = default;
    int width_ = 0, height_ = 0, depthBits_ = 16;
    uint64_t id_ = 0;
    uint64_t renderCount_ = 0;
};

}  // namespace tf
