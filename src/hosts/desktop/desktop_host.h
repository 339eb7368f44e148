// The desktop host: a window (SDL2 + OpenGL 3.3 core), the mouse and touch screen as fingers,
// OpenAL Soft for sound, real time for the frame clock.
//
//     DesktopOptions o;  o.screenshot = "shot.png";  o.atFrame = 30;
//     int code = runDesktop(world, o);
//
// A frame runs exactly as the headless host's does (input, the world's logic, drawing,
// the end of the frame), with the frame's time measured and capped at 0.1 s so that a stall
// (a dragged window, a debugger) does not turn into a jump.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "hosts/desktop/frame_stats.h"
#include "hosts/gl/screenshot.h"
#include "platform/audio/wav_writer.h"
#include "platform/core/system.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_script.h"

namespace tf {

class World;

struct DesktopOptions {
    int width = 480, height = 800;  // window size in points
    std::string screenshot;         // a PNG of frame `atFrame`, then quit
    uint64_t atFrame = 1;
    bool stats = false;  // print frame costs at exit
    InputScript script;
    TapResolver taps;
    // Adds touches of its own to each frame's input, after the script's (the autopilot).
    std::function<void(TouchTracker&)> inputProvider;
    uint64_t frames = 0;  // 0: no limit
    double seconds = 0;   // real seconds; 0: no limit
    std::string title = "Three Fronts";
    // Every frame is 1/60 s of game time whatever the clock says, as headless: a recorded run
    // then replays exactly, and a screenshot of frame N is the same picture every time.
    bool fixedStep = false;
    // Writes every frame's input down (--record); not owned.
    InputRecorder* recorder = nullptr;
    // Every sample of the mix is written here too (--audio-out); not owned.
    WavWriter* audioOut = nullptr;
    // Where the window's place and size are remembered between runs; empty: nowhere.
    std::string windowFile;
    // A size that was not asked for exactly: made larger on a dense screen and smaller to fit
    // the desktop (SdlWindow). Off, the window has exactly `width` × `height` points.
    bool fitToDesktop = false;
};

// False, with the reason and what to do instead, when no window can be opened here.
bool desktopDisplayAvailable(std::string& why);

// Runs the world in a window until it quits, the window closes or a limit is reached; returns
// the world's exit code (1 when the window could not be opened).
int runDesktop(World& world, const DesktopOptions& options);

class DesktopHost : public HostServices {
  public:
    static constexpr float kMaxFrameTime = 0.1f;
    static constexpr float kFixedFrameTime = 1.0f / 60.0f;

    DesktopHost(World& world, DesktopOptions options);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Opens the window and everything that draws and sounds. False with one line saying why.
    bool open(std::string& error);

    void openUrl(const std::string& url) override;
    int screenWidth() const override;
    int screenHeight() const override;
    bool renderTexturesSupported() const override { return true; }
    void rumble(float strength, float seconds) override;

    // One frame with a given frame time (tests); run() measures it.
    void step(float unscaledDt);
    int run();

    // The CPU, work and frame time figures (--stats) so far.
    std::string statsReport() const;
    const FrameStats& frameStats() const;
    void resetFrameStats();
    // The window's screenshot of the last frame drawn is written here when it is set.
    bool screenshotWritten() const { return screenshotWritten_; }
    // What the screenshot showed, rows from the top (tests read it instead of the file).
    const ScreenPixels& screenshotPixels() const { return screenshot_; }

  private:
    struct Parts;

    void pumpEvents();
    void draw();
    void rememberPlacement();
    // Sleeps out what is left of a display period when the driver does not wait for vsync.
    void capFrameRate(std::chrono::steady_clock::time_point frameStart);

    World& world_;
    DesktopOptions options_;
    std::unique_ptr<Parts> parts_;
    bool screenshotWritten_ = false;
    ScreenPixels screenshot_;
    std::chrono::steady_clock::time_point lastFrameStart_{};
    bool firstFrame_ = true;
    double lastWork_ = 0;
    double lastCpuAtStart_ = 0;
    bool pause_ = false;
    // Frames that ran much faster than the display: a driver that claims vsync but does not
    // wait (a virtual display) gets the cap too.
    int unsyncedFrames_ = 0;
    bool capping_ = false;
};

}  // namespace tf
