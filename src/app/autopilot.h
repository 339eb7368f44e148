// The bot of automated runs and the demo mode (--autopilot): it plays with the one finger a
// player would use. Each frame, before the world runs it, it looks at the vehicle, the live
// enemies, the enemy projectiles, the bombs and blasts and the pickups, and moves its finger:
// a tap starts the level, then a drag that is never lifted steers the aircraft relative to
// where the finger went down. It dodges what is about to hit, lines up sideways on the enemy
// nearest ahead, fetches pickups, and keeps to the lower part of the view. It draws no random
// numbers, so a run with a seed is the same run every time. Started at the menu scene, it first
// taps through the menus to the chosen level (MenuTaps).
#pragma once

#include <map>
#include <vector>

#include "app/menu_taps.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace tf {

class BaseEnemy;
class Camera;
class GamePlay;
class Object;
class TouchTracker;
class World;

class Autopilot {
  public:
    // Feeds this frame's finger events into the tracker; `screen` is the screen in pixels.
    void update(World& world, vec2 screen, TouchTracker& tracker);

    // Where the drag aims the aircraft, on its plane; for tests and diagnostics.
    vec3 aim() const { return aim_; }

  private:
    enum class Phase { WaitForLevel, Tapped, Lifted, Dragging };

    // The sideways and forward goal of this frame, before it becomes a finger position.
    vec3 chooseAim(World& world, const Camera* camera, vec2 screen, vec3 aircraft, float planeY);

    static constexpr int kFinger = 0;
    static constexpr int kRetapFrames = 30;

    Phase phase_ = Phase::WaitForLevel;
    vec2 finger_{0};
    int waited_ = 0;
    // The drag's fixed offset between the aircraft's move point and the ground under the
    // finger: the aircraft follows the finger's movement, not the finger itself.
    vec3 offset_{0};
    vec3 aim_{0};
    float smoothedX_ = 0;
    // Last seen positions of threats without a body, to tell their velocity.
    std::map<const Object*, vec3> lastSeen_;
    vec3 lastCamera_{0};
    bool haveCamera_ = false;
    float scroll_ = 0;  // camera speed along z, units per second
    bool scrolled_ = false;
    // The aircraft's steering speed at full offset, units per second.
    float topSpeed_ = 5;
    // Taps through the menu scene to the chosen level when the run starts there.
    MenuTaps menus_;
    Ref<GamePlay> gamePlay_;
    Ref<Camera> camera_;
    std::vector<Ref<BaseEnemy>> enemies_;
    int enemiesAge_ = 0;
};

}  // namespace tf
