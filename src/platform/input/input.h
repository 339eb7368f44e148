// Touches and the back key, as the host delivered them for this frame. Positions are screen
// pixels with the origin at the bottom left.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/math/math.h"

namespace tf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* touchPhaseName(TouchPhase p);
bool parseTouchPhase(std::string_view s, TouchPhase& out);

struct Touch {
    int fingerId = 0;
    vec2 position{0};
    vec2 deltaPosition{0};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    const Touch* touch(int fingerId) const;
    // True in the frame in which the back key went down.
    bool backKeyDown() const { return backDown_; }
    // True in the frame in which the player asked for a pause that never resumes by itself:
    // the pause key, or the window losing the focus or being minimised.
    bool pauseDown() const { return pauseDown_; }

    // Hosts: the state of this frame.
    void setFrame(std::vector<Touch> touches, bool backDown) {
        touches_ = std::move(touches);
        backDown_ = backDown;
    }
    // Hosts: whether this frame asks for a pause (set after setFrame, every frame).
    void setPauseDown(bool down) { pauseDown_ = down; }

  private:
    std::vector<Touch> touches_;
    bool backDown_ = false;
    bool pauseDown_ = false;
};

// Turns "finger down / moved / up" events into per-frame touches with phases: a finger that
// is down and did not move reports Stationary, a finger lifted reports Ended once and is gone
// the frame after. A finger that goes down and up between two frames (a quick tap, a click, a
// slow frame) reports Began, then Ended in the next frame, so the tap is not lost; one that is
// canceled before any frame saw it never shows. Hosts feed it; the headless script and the
// desktop mouse both use it.
class TouchTracker {
  public:
    void down(int fingerId, vec2 pos);
    void move(int fingerId, vec2 pos);
    void up(int fingerId, vec2 pos);
    void cancel(int fingerId);
    // The lowest finger id no finger has now, held or with a lift still to report: a new
    // finger gets it.
    int freeFingerId() const;
    bool isDown(int fingerId) const;
    // The touches of the frame that is starting; then the events of the next frame are taken.
    std::vector<Touch> takeFrame();

    // Hears every down (Began), move (Moved), up (Ended) and cancel (Canceled) as it is
    // made: the recorder of a run writes them down, so that playing them back into a tracker
    // gives the same touches whatever the tracker makes of them.
    using Listener = std::function<void(TouchPhase, int fingerId, vec2 position)>;
    void setListener(Listener listener) { listener_ = std::move(listener); }

  private:
    struct Finger {
        int id;
        vec2 pos, lastPos;
        TouchPhase phase;
        bool moved;
        bool ended;
        bool liftPending = false;  // lifted before its Began was delivered
        vec2 liftPos{0};
    };
    std::vector<Finger> fingers_;
    Listener listener_;
};

}  // namespace tf
