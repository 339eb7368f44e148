// Turns the page's touch, mouse and key events into the game's fingers and back key.
//
// - Every touch point is a finger of its own, with the lowest game id not in use (as on the
//   desktop), kept while the browser's identifier of that point lives; began, moved, ended and
//   canceled follow the browser's events point by point, so two thumbs steer and aim at once.
// - The left mouse button is one finger (a desktop browser plays like a one-finger phone). The
//   browser makes mouse events of its own from touches unless the touch events are consumed,
//   which they are here, so nothing counts twice.
// - Escape, Backspace and the browser's back key are the back key, and so is the back gesture,
//   which the page catches and passes on (pressBack).
// - Losing the focus, or the page being hidden, cancels every finger: their lifts will never
//   arrive.
//
// Positions are drawing-buffer pixels with the origin at the bottom left, as the game expects.
#pragma once

#include <map>
#include <utility>

#include "platform/input/input.h"

namespace tf {

class WebInput {
  public:
    explicit WebInput(TouchTracker& tracker) : tracker_(tracker) {}
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Starts listening on the canvas (a CSS selector) and the window.
    void listen(const char* canvas);
    // The canvas's size in CSS pixels and its drawing buffer's in pixels.
    void setSizes(vec2 cssSize, glm::ivec2 pixels) {
        css_ = cssSize;
        pixels_ = pixels;
    }

    bool takeBack() { return std::exchange(back_, false); }
    void pressBack() { back_ = true; }
    void cancelAll();

    // The events, in CSS pixels from the canvas's top left (called by the listeners).
    void touchBegan(long point, vec2 css);
    void touchMoved(long point, vec2 css);
    void touchEnded(long point, vec2 css);
    void touchCanceled(long point);
    void mouseDown(vec2 css);
    void mouseMoved(vec2 css);
    void mouseUp();

  private:
    vec2 toScreen(vec2 css) const;

    TouchTracker& tracker_;
    const char* canvas_ = nullptr;
    vec2 css_{1};
    glm::ivec2 pixels_{1};
    std::map<long, int> touches_;  // the browser's touch point → the game's finger
    int mouseFinger_ = -1;
    vec2 pointer_{0};
    bool back_ = false;
};

}  // namespace tf
