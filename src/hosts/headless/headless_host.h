// The headless host: no window, no sound device, a fixed frame clock (1/60 s unless told
// another), input from a script. Runs as fast as it can; tests, tools and the autopilot use
// it. Another frame time plays the game as a faster or slower display would, every frame the
// same length, so a run is still the same run every time.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/system.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_script.h"
#include "platform/input/virtual_fingers.h"
#include "platform/render/primitives.h"

namespace tf {

class World;

struct RunLimits {
    uint64_t frames = 0;  // 0: no limit
    double seconds = 0;   // unscaled; 0: no limit
};

class HeadlessHost : public HostServices {
  public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    // The longest frame a host hands the game (as the window host caps a stall).
    static constexpr float kMaxFrameTime = 0.1f;

    HeadlessHost(World& world, int width, int height);
    ~HeadlessHost() override;

    void openUrl(const std::string& url) override;
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    // Render targets are descriptions until a GPU host draws them, and a requested render
    // runs the before-render hooks of what the camera sees: the water makes its cameras and
    // textures here exactly as in a window, so both hosts hold the same objects.
    bool renderTexturesSupported() const override { return true; }

    // Nobody draws here: the cull can work out only the visibility the game reads
    // (Visibility::setOnDemand). Off by default; a run that prints every renderer's flag (the
    // state dump) keeps the full cull.
    void setCullOnDemand(bool on);
    // For a process that draws nothing at all (a run without a window: a window host may take
    // the world over later, and needs whole models): from now until the host goes, the model
    // library builds models' positions and bounds only (ModelLibrary::setDetail).
    void buildModelBoundsOnly();

    void setScript(InputScript script) { script_ = std::move(script); }
    void setTapResolver(TapResolver r) { taps_ = std::move(r); }
    // Adds touches of its own to each frame's input, after the script's (the autopilot).
    void setInputProvider(std::function<void(TouchTracker&)> f) { provider_ = std::move(f); }
    // Writes every frame's input down (--record); null stops.
    void setRecorder(InputRecorder* recorder);
    // Called between the frame's logic and its end (where a window host would draw).
    void setAfterFrame(std::function<void(uint64_t frame)> f) { afterFrame_ = std::move(f); }
    // Every frame's length from now on, in seconds (0.001 to kMaxFrameTime).
    void setFrameTime(float seconds) { frameTime_ = seconds; }
    float frameTime() const { return frameTime_; }
    // Delivers one frame's input and runs it.
    void step();
    // Runs until the game quits or a limit is reached; returns the exit code.
    int run(const RunLimits& limits);

  private:
    World& world_;
    int width_, height_;
    float frameTime_ = kFrameTime;
    InputScript script_;
    TapResolver taps_;
    TouchTracker tracker_;
    // A script's key and pad events become fingers as a window's keyboard would make them.
    VirtualFingers keys_;
    InputRecorder* recorder_ = nullptr;
    std::function<void(uint64_t)> afterFrame_;
    std::function<void(TouchTracker&)> provider_;
    std::optional<MeshDetail> modelDetail_;  // the library's before buildModelBoundsOnly
};

}  // namespace tf
