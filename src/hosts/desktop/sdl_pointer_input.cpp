/*
 * Turns mouse and touch events into fingers of the TouchTracker, and keeps the window's requests
 * as flags until the host takes them. Each held mouse button or touch remembers the tracker id it
 * was given at its press, and later moves and lifts look that id up. Positions are converted with
 * the sizes from setSizes, which must be kept up to date as the window changes.
 */
#include "hosts/desktop/sdl_pointer_input.h"

#include <utility>

namespace tf {

// With a window of 800 x 600 points and 1600 x 1200 pixels, the point (100, 50) becomes (200,
// 1100). The lower bound of 1 avoids dividing by zero.
vec2 SdlPointerInput::fromWindowPoint(float x, float y) const {
    const float sx = float(drawable_.x) / float(std::max(window_.x, 1));
    const float sy = float(drawable_.y) / float(std::max(window_.y, 1));
    return {x * sx, float(drawable_.y) - y * sy};
}

// SDL gives touches as fractions of the window from the top left: (0.25, 0.25) on 1600 x 1200
// pixels becomes (400, 900).
vec2 SdlPointerInput::fromTouch(float u, float v) const {
    return {u * float(drawable_.x), (1.0f - v) * float(drawable_.y)};
}

// Returns a reference so that handle can store the id in place. Other buttons get noFinger_, which
// callers recognise by its address, since -1 is also the value of a free left or right button.
int& SdlPointerInput::mouseFinger(uint8_t button) {
    if (button == SDL_BUTTON_LEFT) return leftFinger_;
    if (button == SDL_BUTTON_RIGHT) return rightFinger_;
    noFinger_ = -1;
    return noFinger_;
}

// Forgetting the ids as well makes a late release or motion harmless: handle finds no finger for
// it and ignores it.
void SdlPointerInput::cancelAll() {
    for (int* f : {&leftFinger_, &rightFinger_}) {
        if (*f >= 0) tracker_.cancel(*f);
        *f = -1;
    }
    for (auto& [sdlId, finger] : touchFingers_) tracker_.cancel(finger);
    touchFingers_.clear();
}

void SdlPointerInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            // A window the player left, or put away, pauses the level: the fingers' lifts
            // and the keys' releases will never arrive.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                cancelAll();
                left_ = true;
            }
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) fullscreen_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN: {
            // Mouse events that SDL makes from touches are skipped, as the finger events already
            // count them.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            pointerUsed_ = true;
            int& f = mouseFinger(e.button.button);
            if (&f == &noFinger_) break;
            pointer_ = fromWindowPoint(float(e.button.x), float(e.button.y));
            // A button still holding an id missed its release, so the old finger is lifted before
            // a new id is asked for.
            if (f >= 0) tracker_.up(f, pointer_);
            f = tracker_.freeFingerId();
            tracker_.down(f, pointer_);
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int& f = mouseFinger(e.button.button);
            if (&f == &noFinger_ || f < 0) break;
            pointer_ = fromWindowPoint(float(e.button.x), float(e.button.y));
            tracker_.up(f, pointer_);
            f = -1;
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer_ = fromWindowPoint(float(e.motion.x), float(e.motion.y));
            // Both buttons share one pointer, so with both held the two fingers move together.
            for (int f : {leftFinger_, rightFinger_})
                if (f >= 0) tracker_.move(f, pointer_);
            break;
        case SDL_FINGERDOWN: {
            pointerUsed_ = true;
            auto it = touchFingers_.find(e.tfinger.fingerId);
            // The same SDL finger going down twice means a lost lift; without this the old tracker
            // id would be overwritten and stay down.
            if (it != touchFingers_.end())
                tracker_.up(it->second, fromTouch(e.tfinger.x, e.tfinger.y));
            const int f = tracker_.freeFingerId();
            touchFingers_[e.tfinger.fingerId] = f;
            tracker_.down(f, fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION: {
            auto it = touchFingers_.find(e.tfinger.fingerId);
            if (it != touchFingers_.end())
                tracker_.move(it->second, fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            auto it = touchFingers_.find(e.tfinger.fingerId);
            // Unknown when cancelAll has dropped the finger in the meantime.
            if (it == touchFingers_.end()) break;
            tracker_.up(it->second, fromTouch(e.tfinger.x, e.tfinger.y));
            touchFingers_.erase(it);
            break;
        }
        default:
            break;
    }
}

}  // namespace tf
