// The game's window: SDL2 with an OpenGL 3.3 core context whose functions come through
// libepoxy. Resizable down to kMinimumSize at any aspect ratio; F11 switches to desktop
// fullscreen and back; vsync when the driver offers it (vsync() says whether it took).
//
// A first window (no remembered placement) is the asked size in points; asked to fit the
// desktop, it is made larger on a dense screen that the system does not scale for us (about
// 96 dots per inch to a point), then shrunk, keeping its shape, to the desktop's usable area. A
// remembered placement is used as it is while its middle lies on some display; otherwise the window
// is centred.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "hosts/desktop/window_placement.h"

#include "platform/math/math.h"

namespace tf {

class SdlWindow {
  public:
    SdlWindow() = default;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    static constexpr int kMinimumSize = 320;

    // Opens the window and its context. On failure says why in one line.
    bool open(const std::string& title, int width, int height, std::string& error,
              const std::optional<WindowPlacement>& remembered = std::nullopt,
              bool fitToDesktop = false);
    void swap();
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // Whether the driver took a swap interval: frames then wait for the display.
    bool vsync() const { return vsync_; }
    // The display's refresh rate in Hz (60 when it does not say).
    int refreshRate() const;
    // Follows moves and resizes, to remember the windowed place.
    void handle(const SDL_Event& e);
    // Where the window is now, for the next run.
    WindowPlacement placement() const;
    // The size in window points (what mouse events use) and in pixels (what GL draws).
    glm::ivec2 windowSize() const;
    glm::ivec2 drawableSize() const;
    SDL_Window* handle() const { return window_; }
    uint32_t id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

  private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullscreen_ = false;
    bool initialised_ = false;
    bool vsync_ = false;
    WindowPlacement windowed_;  // the last place and size while not fullscreen
};

}  // namespace tf
