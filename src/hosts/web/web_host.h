// The web host: the game in a browser page. WebGL 2 on the page's canvas, drawn with the GL code
// the desktop host uses (src/hosts/gl); Emscripten's OpenAL over Web Audio for sound (the
// browser lets it sound from the first touch on: the page resumes it then); the page's touch,
// mouse and key events as fingers and the back key (WebInput); the browser's frame clock.
//
//     WebHost host(world, WebOptions{...});
//     if (host.open(error)) host.start([](int code) { ... });   // returns at once
//
// A frame is the desktop host's: input, the world's logic with the real time since the last
// frame (capped at 0.1 s: a tab in the background comes back without a jump), drawing, the end
// of the frame. The canvas fills the page: its drawing buffer follows the page's size times the
// device pixel ratio, in portrait and landscape, and the game sees that size as the screen from
// the next frame on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/system.h"
#include "platform/input/input_script.h"

namespace tf {

class World;

struct WebOptions {
    InputScript script;
    TapResolver taps;
    // Adds touches of its own to each frame's input, after the script's (the autopilot).
    std::function<void(TouchTracker&)> inputProvider;
    uint64_t frames = 0;     // 0: no limit
    double seconds = 0;      // real seconds; 0: no limit
    bool fixedStep = false;  // every frame is 1/60 s of game time, as headless
};

class WebHost : public HostServices {
  public:
    static constexpr float kMaxFrameTime = 0.1f;
    static constexpr const char* kCanvas = "#canvas";

    WebHost(World& world, WebOptions options);
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // The canvas's WebGL 2 context, the drawing, the listeners, the sound. False with one line
    // saying why (no WebGL 2, a shader that fails).
    bool open(std::string& error);
    // The browser draws with a software rasteriser (no GPU, or one it refuses).
    bool softwareRenderer() const { return software_; }
    const std::string& rendererName() const { return renderer_; }
    // Hands the frames to the browser's clock and returns. `onEnd` is called once after the
    // last frame (the game quit, or a limit was reached) with the world's exit code; the host
    // may be destroyed from inside it.
    void start(std::function<void(int code)> onEnd);

    void openUrl(const std::string& url) override;
    int screenWidth() const override;
    int screenHeight() const override;
    bool renderTexturesSupported() const override { return true; }
    // A page cannot close its own tab: the game's exit goes back to its title instead.
    bool canQuit() const override { return false; }

    // The page's back gesture (see page.js).
    void pressBack();
    // Where an interface element is on the page, in CSS pixels from the canvas's top left, as
    // JSON {"x", "y", "width", "height"}, or {"error": why}: tests touch the game's buttons
    // where they are drawn.
    std::string elementRectJson(const std::string& nameOrPath);
    // The host of the page's running game, if any.
    static WebHost* current();

  private:
    struct Parts;
    static void frameThunk(void* host);
    // One frame; false once the run is over.
    bool frame();
    void followCanvasSize();

    World& world_;
    WebOptions options_;
    std::function<void(int)> onEnd_;
    std::unique_ptr<Parts> parts_;
    std::string renderer_;
    bool software_ = false;
    double began_ = 0, previous_ = 0;  // ms, the browser's clock
    uint64_t firstFrame_ = 0;
    uint64_t storeWrites_ = 0;
    bool started_ = false;
};

}  // namespace tf
