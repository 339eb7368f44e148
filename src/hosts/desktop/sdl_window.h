// The game's window: SDL2 with an OpenGL 3.3 core context whose functions come through
// libepoxy. Resizable; F11 switches to desktop fullscreen and back; vsync when the driver
// offers it.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/math/math.h"

namespace tf {

class SdlWindow {
  public:
    SdlWindow() = default;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    // Opens the window and its context. On failure says why in one line.
    bool open(const std::string& title, int width, int height, std::string& error);
    void swap();
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }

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
};

}  // namespace tf
