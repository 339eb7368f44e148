// Steps a test's world the way the headless host does: a frame of 1/60 s, with that frame's
// touches and back key delivered first (through the advertising overlay, as hosts deliver
// them). Fixtures derive from it or hold one; a fixture whose fingers are held across frames
// (a drag) hands it its tracker, and frames without touches of their own then take the
// tracker's.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "platform/ads/ads.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace tf::test {

class FrameStepper {
  public:
    explicit FrameStepper(World& world, TouchTracker* fingers = nullptr)
        : stepped_(world), fingers_(fingers) {}

    void frame(std::vector<Touch> touches = {}, bool back = false,
               float dt = HeadlessHost::kFrameTime) {
        if (touches.empty() && fingers_) touches = fingers_->takeFrame();
        deliverInput(stepped_, std::move(touches), back || std::exchange(backPressed_, false));
        stepped_.frame(dt);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // As many frames as make `s` seconds, rounded to the nearest frame.
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }
    // The back key goes down in the next frame.
    void pressBack() { backPressed_ = true; }

  private:
    World& stepped_;
    TouchTracker* fingers_;
    bool backPressed_ = false;
};

}  // namespace tf::test
