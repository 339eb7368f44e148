#include "hosts/desktop/sdl_window.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace tf {

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // SDL_Quit, not only the video subsystem: it also closes SDL's D-Bus connection.
    if (initialised_) SDL_Quit();
}

namespace {

// Points per window point on a dense display the system does not scale for us: 1, 2 or 3.
int densityScale() {
    float ddpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) return 1;
    return std::clamp(int(ddpi / 96.0f + 0.25f), 1, 3);
}

bool onSomeDisplay(const WindowPlacement& p) {
    const SDL_Point middle{p.x + p.width / 2, p.y + p.height / 2};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) == 0 && SDL_PointInRect(&middle, &r)) return true;
    }
    return false;
}

}  // namespace

bool SdlWindow::open(const std::string& title, int width, int height, std::string& error,
                     const std::optional<WindowPlacement>& remembered, bool fitToDesktop) {
    // Touches arrive as touches and the mouse as the mouse; the host makes fingers of both
    // itself, and SDL's synthetic copies would count every press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    initialised_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // Multisampling happens in the renderer's own scene buffer, at the quality preset's
    // setting; the window's buffer only receives the resolved picture and the interface.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (remembered && onSomeDisplay(*remembered)) {
        x = remembered->x;
        y = remembered->y;
        width = remembered->width;
        height = remembered->height;
    } else if (fitToDesktop) {
        const int k = densityScale();
        width *= k;
        height *= k;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            // Room for the title bar and the panel: nine tenths of the usable area at most.
            const float fit = std::min({1.0f, 0.9f * float(usable.w) / float(width),
                                        0.9f * float(usable.h) / float(height)});
            width = std::max(kMinimumSize, int(float(width) * fit));
            height = std::max(kMinimumSize, int(float(height) * fit));
        }
    }
    window_ = SDL_CreateWindow(
        title.c_str(), x, y, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinimumSize, kMinimumSize);
    windowed_ = placement();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL driver offers version " + std::to_string(epoxy_gl_version() / 10) +
                "." + std::to_string(epoxy_gl_version() % 10) + ", 3.3 is needed";
        return false;
    }
    // Adaptive vsync where offered, else plain vsync; a driver with neither runs unsynced and
    // the host caps the frame rate itself.
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    if (remembered && remembered->fullscreen) toggleFullscreen();
    return true;
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 24)
        return mode.refresh_rate;
    return 60;
}

void SdlWindow::handle(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT || !window_ || e.window.windowID != id() || fullscreen_) return;
    if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        const uint32_t flags = SDL_GetWindowFlags(window_);
        // A maximised or minimised window's place is the desktop's, not the player's choice.
        if (!(flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) windowed_ = placement();
    }
}

WindowPlacement SdlWindow::placement() const {
    WindowPlacement p = windowed_;
    const bool placedByDesktop =
        window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED));
    if (window_ && !fullscreen_ && !placedByDesktop) {
        SDL_GetWindowPosition(window_, &p.x, &p.y);
        SDL_GetWindowSize(window_, &p.width, &p.height);
    }
    p.fullscreen = fullscreen_;
    return p;
}

void SdlWindow::toggleFullscreen() {
    if (!fullscreen_) windowed_ = placement();
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

glm::ivec2 SdlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

}  // namespace tf
