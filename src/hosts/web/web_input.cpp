/*
 * Browser callbacks reach a WebInput through the user pointer given in listen, and its methods
 * turn them into down, move, up and cancel calls on the shared TouchTracker. Touch points are
 * looked up in a map from browser identifier to game finger, while the mouse holds a single finger
 * of its own, -1 when no button is down. Positions pass through toScreen, which depends on the
 * sizes last given to setSizes. An event for a point that isn't in the map is dropped, so moves
 * and lifts count only after a matching start.
 */
#include "hosts/web/web_input.h"

#include <emscripten/html5.h>

#include <cstring>

namespace tf {

namespace {

constexpr EM_BOOL kConsumed = EM_TRUE;  // the browser's own handling (scrolling, zoom) is off

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& input = *static_cast<WebInput*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event also lists fingers that did nothing. With two thumbs down and one lifting,
        // this skip keeps the other from being lifted too.
        if (!t.isChanged) continue;
        const vec2 css{float(t.targetX), float(t.targetY)};
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                input.touchBegan(t.identifier, css);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                input.touchMoved(t.identifier, css);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                input.touchEnded(t.identifier, css);
                break;
            default:
                input.touchCanceled(t.identifier);
                break;
        }
    }
    return kConsumed;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto& input = *static_cast<WebInput*>(user);
    // Only the left button, 0, presses or releases. Moves skip this test because no button change
    // causes them.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const vec2 css{float(e->targetX), float(e->targetY)};
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) input.mouseDown(css);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) input.mouseMoved(css);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) input.mouseUp();
    return EM_FALSE;  // the page keeps its focus handling
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void* user) {
    for (const char* back : {"Escape", "Backspace", "GoBack", "BrowserBack"}) {
        if (std::strcmp(e->key, back) != 0) continue;
        // A held key repeats its keydown; only the first counts as a back press, yet the repeats
        // are still consumed below.
        if (!e->repeat) static_cast<WebInput*>(user)->pressBack();
        return kConsumed;  // Backspace would otherwise leave the page in some browsers
    }
    return EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* user) {
    static_cast<WebInput*>(user)->cancelAll();
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    // The event also fires when the page becomes visible again, when there is nothing to cancel.
    if (e->hidden) static_cast<WebInput*>(user)->cancelAll();
    return EM_FALSE;
}

}  // namespace

// Passing a null callback removes a listener. The browser holds a raw pointer to this object, so
// every registration in listen needs its counterpart here. Without a call to listen there is
// nothing to undo.
WebInput::~WebInput() {
    if (!canvas_) return;
    emscripten_set_touchstart_callback(canvas_, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchmove_callback(canvas_, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchend_callback(canvas_, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchcancel_callback(canvas_, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousedown_callback(canvas_, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousemove_callback(canvas_, nullptr, EM_FALSE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

void WebInput::listen(const char* canvas) {
    // Only the pointer is kept, and the destructor reads it again, so the selector string must
    // outlive this object.
    canvas_ = canvas;
    emscripten_set_touchstart_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, onMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_FALSE, onMouse);
    // A button released outside the canvas still ends the finger.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onBlur);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
}

// Scales by the ratio of buffer to CSS size and flips y. With a 400x800 canvas and an 800x1600
// buffer, (100, 200) becomes (200, 1200). The floor of 1 avoids dividing by zero while the canvas
// has no size.
vec2 WebInput::toScreen(vec2 css) const {
    const vec2 scale = vec2(pixels_) / glm::max(css_, vec2(1));
    return {css.x * scale.x, float(pixels_.y) - css.y * scale.y};
}

void WebInput::touchBegan(long point, vec2 css) {
    // A point the browser reuses before its end arrived ends the old finger first.
    if (auto it = touches_.find(point); it != touches_.end())
        tracker_.up(it->second, toScreen(css));
    const int finger = tracker_.freeFingerId();
    touches_[point] = finger;
    tracker_.down(finger, toScreen(css));
}

void WebInput::touchMoved(long point, vec2 css) {
    // After cancelAll a finger still on the glass keeps sending moves; they find no entry and stay
    // ignored until it touches down anew.
    if (auto it = touches_.find(point); it != touches_.end())
        tracker_.move(it->second, toScreen(css));
}

void WebInput::touchEnded(long point, vec2 css) {
    auto it = touches_.find(point);
    if (it == touches_.end()) return;
    tracker_.up(it->second, toScreen(css));
    touches_.erase(it);
}

void WebInput::touchCanceled(long point) {
    auto it = touches_.find(point);
    if (it == touches_.end()) return;
    tracker_.cancel(it->second);
    touches_.erase(it);
}

void WebInput::mouseDown(vec2 css) {
    pointer_ = toScreen(css);
    // A press while the finger is still down means its release was missed, so the old finger is
    // lifted before a new one starts.
    if (mouseFinger_ >= 0) tracker_.up(mouseFinger_, pointer_);
    mouseFinger_ = tracker_.freeFingerId();
    tracker_.down(mouseFinger_, pointer_);
}

void WebInput::mouseMoved(vec2 css) {
    // The position is tracked even with no button down; only a held finger is moved.
    pointer_ = toScreen(css);
    if (mouseFinger_ >= 0) tracker_.move(mouseFinger_, pointer_);
}

void WebInput::mouseUp() {
    if (mouseFinger_ < 0) return;
    // The release is heard on the window, where coordinates are not relative to the canvas, so the
    // finger lifts at the last position seen over the canvas.
    tracker_.up(mouseFinger_, pointer_);
    mouseFinger_ = -1;
}

// Fingers are canceled rather than lifted, and forgotten at once, so a late release finds nothing
// to end. A pending back press is kept.
void WebInput::cancelAll() {
    if (mouseFinger_ >= 0) tracker_.cancel(mouseFinger_);
    mouseFinger_ = -1;
    for (auto& [point, finger] : touches_) tracker_.cancel(finger);
    touches_.clear();
}

}  // namespace tf
