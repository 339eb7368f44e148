// Turns the window's mouse and touch events into the game's fingers (the keys are
// SdlGameKeys'), and tells when the window was left.
//
// Every new finger takes the lowest id not in use, whichever device it comes from: the left
// mouse button is finger 0 when it goes down alone, the right button then adds a second finger
// (id 1) at the pointer, so two-finger play (drive and aim) can be tried with a mouse; a touch
// screen's fingers are numbered the same way. An id the game still holds after a lift that
// never arrived is therefore reused by the next finger rather than locked out.
//
// Positions are drawable pixels with the origin at the bottom left, as the game expects.
#pragma once

#include <SDL.h>

#include <map>
#include <utility>

#include "platform/input/input.h"

namespace tf {

class SdlPointerInput {
  public:
    explicit SdlPointerInput(TouchTracker& tracker) : tracker_(tracker) {}

    // The window's size in points and in pixels, for converting event positions.
    void setSizes(glm::ivec2 windowPoints, glm::ivec2 drawablePixels) {
        window_ = windowPoints;
        drawable_ = drawablePixels;
    }
    void handle(const SDL_Event& e);

    // What the events of this frame asked for; reading clears the request.
    bool takeFullscreenToggle() { return std::exchange(fullscreen_, false); }
    // The window lost the focus or was minimised.
    bool takeWindowLeft() { return std::exchange(left_, false); }
    // A mouse button or a finger went down.
    bool takePointerUsed() { return std::exchange(pointerUsed_, false); }
    bool quitRequested() const { return quit_; }

    // Lifts every finger (the window lost focus: the lifts will never arrive).
    void cancelAll();

  private:
    vec2 fromWindowPoint(float x, float y) const;
    vec2 fromTouch(float u, float v) const;
    int& mouseFinger(uint8_t button);

    TouchTracker& tracker_;
    glm::ivec2 window_{1}, drawable_{1};
    int leftFinger_ = -1, rightFinger_ = -1;
    int noFinger_ = -1;
    vec2 pointer_{0};
    std::map<SDL_FingerID, int> touchFingers_;
    bool fullscreen_ = false, quit_ = false, left_ = false, pointerUsed_ = false;
};

}  // namespace tf
