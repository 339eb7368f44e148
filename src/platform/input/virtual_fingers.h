// The keyboard and the gamepad as fingers: the game reads only touches and the back key, so
// a key held down becomes a finger that moves across the screen at a set speed, as a player's
// finger would drag.
//
// - The drive keys (arrows, WASD) and the left stick move the drive finger. It goes down on
//   the screen point of the vehicle's grab area (the object tagged "Controls": a tank or a
//   boat drives toward the point under it) or, without one, in the middle of the screen (an
//   aircraft follows the finger's movement wherever it is); it lifts when the keys and the
//   stick let go. An aircraft's finger that nears the edge lifts and starts again from the
//   middle, so a held key keeps steering.
// - The aim keys (I, J, K, L) move a second finger, which starts where it last lifted (first:
//   a quarter of the screen above the grab area). The right stick puts it in the stick's
//   direction from the grab area, up to 0.3 screen heights away, and lifts it when released.
// - While the screen shows buttons the focus can reach (menus, the pause and results
//   panels), the drive keys and the D-pad move the focus instead, Tab steps it, and press
//   clicks the focused button with a tap at its centre. With no button to focus, press taps
//   the middle of the screen (a waiting level starts).
// - back and pause are handed to the host's frame: pause pauses a level in play only.
//
// Both fingers move at kSpeed screen heights per second (the stick scales that by how far
// it is pushed). Finger ids are the tracker's lowest free ones, shared with the mouse and a
// touch screen, so keys and mouse mix.
#pragma once

#include <array>

#include "platform/input/game_keys.h"
#include "platform/input/input.h"

namespace tf {

class World;

class VirtualFingers {
  public:
    // 0.75 screen heights per second: 600 px/s in the 480×800 reference window.
    static constexpr float kSpeed = 0.75f;
    // A stick pushed less than this far counts as at rest.
    static constexpr float kDeadZone = 0.2f;
    // The right stick's reach from the grab area, in screen heights.
    static constexpr float kAimReach = 0.3f;

    // A key of a device goes down or up; every down is a press, and the game key is held
    // while any of the keys that make it is.
    void key(GameKey k, bool down);
    void stick(PadStick s, vec2 value);
    // Every key and stick lets go (the window lost the focus: their releases will not come).
    void releaseAll();
    // A finger or the mouse was used: the focus frame hides.
    void pointerUsed(World& world);
    bool idle() const;

    // Once a frame, before the tracker's frame is taken: moves the fingers by `dt` real
    // seconds, and says whether the back key or the pause went down.
    void frame(World& world, float dt, TouchTracker& tracker, bool& back, bool& pause);

  private:
    struct Finger {
        int id = -1;
        vec2 position{0};
        bool down() const { return id >= 0; }
    };
    bool held(GameKey k) const { return held_[size_t(k)] > 0; }
    int presses(GameKey k) const { return presses_[size_t(k)]; }
    vec2 heldDirection(GameKey up, GameKey down, GameKey left, GameKey right) const;
    void steer(World& world, float dt, TouchTracker& tracker, vec2 screen);
    void navigate(World& world, TouchTracker& tracker);
    void lift(Finger& f, TouchTracker& tracker);

    std::array<int, kGameKeyCount> held_{};     // keys down now, of all that make this one
    std::array<int, kGameKeyCount> presses_{};  // went down since the last frame
    std::array<vec2, 2> sticks_{vec2(0), vec2(0)};
    Finger drive_, aim_;
    bool aimRestKnown_ = false;
    vec2 aimRest_{0};
    Finger tap_;  // a press's tap: down in one frame, up in the next
};

}  // namespace tf
