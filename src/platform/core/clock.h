// Game time. One time scale for all: frame time and the fixed-step accumulator are scaled by
// it, so at time scale 0 no fixed step runs and no game-time wait or delayed removal advances,
// while frame hooks still run every frame.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tf {

class Clock {
  public:
    static constexpr float kFixedStep = 0.02f;
    // A long stall (a debugger, a dragged window) must not turn into a burst of steps.
    static constexpr int kMaxStepsPerFrame = 8;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = std::max(0.0f, s); }

    // Scaled frame time; inside a fixed step, the fixed step.
    float deltaTime() const { return inFixedStep_ ? kFixedStep * (timeScale_ > 0 ? 1 : 0) : dt_; }
    float unscaledDeltaTime() const { return unscaledDt_; }
    float fixedDeltaTime() const { return kFixedStep; }
    // Game time: the sum of scaled frame times.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    uint64_t frameCount() const { return frame_; }
    bool inFixedStep() const { return inFixedStep_; }

    void beginFrame(float unscaledDt) {
        ++frame_;
        unscaledDt_ = std::max(0.0f, unscaledDt);
        dt_ = unscaledDt_ * timeScale_;
        time_ += dt_;
        unscaledTime_ += unscaledDt_;
        accumulator_ += dt_;
        steps_ = 0;
    }
    // True while the accumulator holds another step; consumes it.
    bool takeFixedStep() {
        if (accumulator_ + 1e-7 < kFixedStep) return false;
        if (steps_ == kMaxStepsPerFrame) {
            accumulator_ = 0;
            return false;
        }
        accumulator_ -= kFixedStep;
        ++steps_;
        return true;
    }
    void setInFixedStep(bool on) { inFixedStep_ = on; }

  private:
    float timeScale_ = 1;
    float dt_ = 0;
    float unscaledDt_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double accumulator_ = 0;
    uint64_t frame_ = 0;
    int steps_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace tf
