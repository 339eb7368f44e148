#include "platform/input/input.h"

#include <algorithm>

namespace tf {

const char* touchPhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Canceled:
            return "canceled";
    }
    return "?";
}

bool parseTouchPhase(std::string_view s, TouchPhase& out) {
    for (TouchPhase p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                         TouchPhase::Ended, TouchPhase::Canceled})
        if (s == touchPhaseName(p)) {
            out = p;
            return true;
        }
    return false;
}

const Touch* Input::touch(int fingerId) const {
    for (auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void TouchTracker::down(int id, vec2 pos) {
    if (listener_) listener_(TouchPhase::Began, id, pos);
    for (auto& f : fingers_)
        if (f.id == id) {
            // A finger already down (a lift was missed): it starts over.
            f = {id, pos, pos, TouchPhase::Began, false, false};
            return;
        }
    fingers_.push_back({id, pos, pos, TouchPhase::Began, false, false});
}

void TouchTracker::move(int id, vec2 pos) {
    if (listener_) listener_(TouchPhase::Moved, id, pos);
    for (auto& f : fingers_)
        if (f.id == id && !f.ended) {
            if (pos != f.pos) f.moved = true;
            f.pos = pos;
        }
}

void TouchTracker::up(int id, vec2 pos) {
    if (listener_) listener_(TouchPhase::Ended, id, pos);
    for (auto& f : fingers_) {
        if (f.id != id || f.ended || f.liftPending) continue;
        if (f.phase == TouchPhase::Began) {
            // Not seen down yet: it is, this frame, and lifts in the next.
            f.liftPending = true;
            f.liftPos = pos;
            continue;
        }
        f.pos = pos;
        f.ended = true;
        f.phase = TouchPhase::Ended;
    }
}

void TouchTracker::cancel(int id) {
    if (listener_) listener_(TouchPhase::Canceled, id, vec2(0));
    // A finger no frame has seen yet goes without a trace.
    std::erase_if(fingers_, [&](const Finger& f) {
        return f.id == id && !f.ended && f.phase == TouchPhase::Began;
    });
    for (auto& f : fingers_)
        if (f.id == id && !f.ended) {
            f.ended = true;
            f.liftPending = false;
            f.phase = TouchPhase::Canceled;
        }
}

int TouchTracker::freeFingerId() const {
    // A finger that still has a lift to report keeps its id until it has: a quick tap a frame
    // (a mouse clicking fast) gets a new id each time, so no tap loses its lift.
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(),
                         [&](const Finger& f) { return f.id == id; }))
            return id;
}

bool TouchTracker::isDown(int id) const {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const Finger& f) { return f.id == id && !f.ended; });
}

std::vector<Touch> TouchTracker::takeFrame() {
    std::vector<Touch> out;
    for (auto& f : fingers_) {
        TouchPhase phase = f.phase;
        if (!f.ended && phase != TouchPhase::Began)
            phase = f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        out.push_back({f.id, f.pos, f.pos - f.lastPos, phase});
        f.lastPos = f.pos;
        f.moved = false;
        if (!f.ended) f.phase = TouchPhase::Stationary;
    }
    std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
    // A finger lifted before its Began was delivered has had it now; its Ended is the next
    // frame's.
    for (auto& f : fingers_)
        if (f.liftPending) {
            f.liftPending = false;
            f.pos = f.liftPos;
            f.ended = true;
            f.phase = TouchPhase::Ended;
        }
    std::sort(out.begin(), out.end(),
              [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
    return out;
}

}  // namespace tf
