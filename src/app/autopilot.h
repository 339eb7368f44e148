// The bot of automated runs and the demo mode (--autopilot): it plays with the one finger a
// player would use. Each frame, before the world runs it, it looks at the vehicle, the live
// enemies, the enemy projectiles, the bombs and blasts and the pickups, and moves its finger:
// a tap starts the level, then a drag that is never lifted steers the aircraft relative to
// where the finger went down. It dodges what is about to hit, lines up sideways on the enemy
// nearest ahead, fetches pickups, and keeps to the lower part of the view. It draws nothing
// from the game's random service, so a run with a seed is the same run every time. Started
// at the menu scene, it first taps through the menus to the chosen level (MenuTaps). A ground
// vehicle or gun boat is driven by the GroundDriver instead, with the same first finger as its
// grab finger.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "app/ground_driver.h"
#include "app/menu_taps.h"
#include "platform/core/random.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace tf {

class BaseEnemy;
class Camera;
class GamePlay;
class Object;
class TouchTracker;
class World;

// How the bot plays. `Expert` reacts at once and aims exactly: the default, for tests and the
// demo. `Human` plays as a person would: its finger carries out what it decided a reaction time
// earlier, and its aim is off by a small error, redrawn now and then from a stream of its own
// (seeded with the run's seed), so the game's own random draws are untouched.
enum class AutopilotSkill { Expert, Human };

class Autopilot {
  public:
    explicit Autopilot(AutopilotSkill skill = AutopilotSkill::Expert, uint64_t seed = 1);
    // Chooses how it plays before the run starts; `seed` seeds the human setting's aim errors.
    void setSkill(AutopilotSkill skill, uint64_t seed);

    // A person's reaction: the finger follows the bot's decisions this late (seconds).
    static constexpr double kReactionSeconds = 0.25;
    // A person's aim: off by up to this much sideways and forward (units), redrawn this often.
    static constexpr float kErrorReach = 0.4f;
    static constexpr double kErrorSeconds = 0.5;

    // Feeds this frame's finger events into the tracker; `screen` is the screen in pixels.
    void update(World& world, vec2 screen, TouchTracker& tracker);

    // Where the drag aims the aircraft, on its plane; for tests and diagnostics.
    vec3 aim() const { return aim_; }

  private:
    enum class Phase { WaitForLevel, Tapped, Lifted, Dragging };

    // A new scene (Restart, Next, Try again, the menu and back) is a new game: the bot lets go
    // and starts over with a tap, instead of holding on to a level that is gone.
    void startOver(World& world, TouchTracker& tracker);
    // The sideways and forward goal of this frame, before it becomes a finger position.
    vec3 chooseAim(World& world, const Camera* camera, vec2 screen, vec3 aircraft, float planeY);
    // The human setting: this moment's aim error, and the decision due now (false: none yet).
    vec3 humanError();
    bool delayed(vec2& finger);

    static constexpr int kFinger = 0;

    Phase phase_ = Phase::WaitForLevel;
    vec2 finger_{0};
    float waited_ = 0;  // seconds since the tap, while the level has not started
    // The drag's fixed offset between the aircraft's move point and the ground under the
    // finger: the aircraft follows the finger's movement, not the finger itself.
    vec3 offset_{0};
    vec3 aim_{0};
    float smoothedX_ = 0;
    // Last seen positions of threats without a body, to tell their velocity; by instance
    // number, since a removed object's address is soon another's (sorted by it, one each).
    std::vector<std::pair<int, vec3>> lastSeen_;
    vec3 lastCamera_{0};
    bool haveCamera_ = false;
    float scroll_ = 0;  // camera speed along z, units per second
    bool scrolled_ = false;
    // The aircraft's steering speed at full offset, units per second.
    float topSpeed_ = 5;
    // Taps through the menu scene to the chosen level when the run starts there.
    MenuTaps menus_;
    AutopilotSkill skill_ = AutopilotSkill::Expert;
    Random errors_;
    // Game time of the drag so far, the decisions not yet carried out, the aim error.
    double played_ = 0;
    struct Decision {
        double at;
        vec2 finger;
    };
    std::deque<Decision> decisions_;
    vec3 error_{0};
    double nextErrorAt_ = 0;
    // The two fingers of a ground vehicle or gun boat.
    GroundDriver ground_;
    Ref<GamePlay> gamePlay_;
    int scene_ = -1;  // the world's count of scene loads when the bot last looked
    Ref<Camera> camera_;
    std::vector<Ref<BaseEnemy>> enemies_;
    float enemiesAge_ = 0;  // seconds since the enemies were listed
    // What a choice works with, kept between frames for its storage (shared by copies, which
    // is harmless: each choice starts by clearing it).
    struct Scratch;
    std::shared_ptr<Scratch> scratch_;
};

}  // namespace tf
