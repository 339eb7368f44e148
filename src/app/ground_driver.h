// The autopilot's hands on a ground vehicle or gun boat: two fingers, as a player would use
// them, and a third for pickups. The grab finger (already down on the vehicle when play
// starts) is never lifted: it is placed over the spot the vehicle should drive to, which
// keeps to the lower part of the view, steps aside from shots, bombs and blasts, keeps clear
// of enemies (touching one destroys the vehicle) and of the scenery that would hold it back,
// and at the level's end drives on to the end marker. The aim finger goes down away from the
// vehicle and then rests over the most dangerous live enemy in reach, leading a moving one by
// the shells' flight time; a third finger taps every pickup on screen.
//
// In the human setting the fingers carry out what the driver decided a reaction time earlier,
// and the drive spot and the aim point are off by a small error redrawn now and then from a
// stream of its own, so the game's own random draws are untouched. It plays through touches
// only; it reads the world to decide, as a player reads the screen.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace tf {

class BaseEnemy;
class Camera;
class Collider;
class LandController;
class Object;
class TouchTracker;
class World;

class GroundDriver {
  public:
    // A person's reaction (seconds) and aim (units, redrawn every kErrorSeconds): the human
    // setting's handicaps, the same as the aircraft bot's.
    static constexpr double kReactionSeconds = 0.25;
    static constexpr float kErrorReach = 0.4f;
    static constexpr double kErrorSeconds = 0.5;

    explicit GroundDriver(bool human = false, uint64_t seed = 1);

    // A new scene: the aim and pickup fingers lift and the driver forgets what it saw and
    // decided; the human setting's error stream runs on.
    void startOver(TouchTracker& tracker);

    // One frame of the fingers, once play runs; `grabFinger` is down on the vehicle.
    void update(World& world, const Camera& camera, LandController& vehicle, vec2 screen,
                TouchTracker& tracker, int grabFinger);

    // The spot the grab finger drives to and the point the aim finger aims at, and where on the
    // screen (pixels) the fingers were put for them; for tests and other hands (a mouse).
    // A finger never goes down on the interface's buttons.
    vec3 driveSpot() const { return spot_; }
    std::optional<vec3> aimPoint() const { return aimAt_; }
    vec2 grabScreenPoint() const { return grabHeld_; }
    std::optional<vec2> aimScreenPoint() const { return aimScreen_; }
    // A finger going down at the screen point would press an element of the interface.
    static bool pressesInterface(World& world, vec2 screenPoint);

  private:
    struct Hands {
        vec2 grab;
        std::optional<vec2> aim;
        std::optional<vec2> tap;
    };

    void look(World& world);
    vec3 chooseSpot(World& world, const Camera& camera, const LandController& vehicle, vec2 screen);
    std::optional<vec3> chooseTarget(const LandController& vehicle, vec2 screen,
                                     const Camera& camera);
    std::optional<vec2> choosePickup(World& world, const Camera& camera, vec2 screen) const;
    vec3 velocityOf(const Object& o, vec3 position, float dt) const;
    // The human setting: this moment's error, and the hands due now (false: none yet).
    vec3 humanError();
    bool delayed(Hands& hands);
    void move(TouchTracker& tracker, int finger, vec2 at, vec2& held);

    static constexpr int kAimFinger = 1;
    static constexpr int kTapFinger = 2;

    bool human_;
    Random errors_;
    double played_ = 0;
    vec3 error_{0};
    double nextErrorAt_ = 0;
    struct Decision {
        double at;
        Hands hands;
    };
    std::deque<Decision> decisions_;

    vec3 spot_{0};
    std::optional<vec3> aimAt_;
    vec2 grabHeld_{-1};
    vec2 aimHeld_{-1};
    std::optional<vec2> aimScreen_;
    bool aimDown_ = false;
    bool tapDown_ = false;
    vec2 tapAt_{0};

    // What the driver sees this frame.
    std::vector<Ref<BaseEnemy>> enemies_;
    int enemiesAge_ = 0;
    std::vector<BaseEnemy*> live_;
    std::vector<Object*> shots_;
    std::vector<Object*> bombs_;
    std::vector<Object*> blasts_;
    std::vector<Object*> pickups_;
    // Where threats were last seen, by object (sorted by address, one each), to tell the
    // velocity of those without a body; and the list being made this frame.
    std::vector<std::pair<const Object*, vec3>> lastSeen_, seenScratch_;
    // Kept between frames for their storage: an enemy's colliders, where each threat is at
    // each step ahead (step-major), and which threats are near enough then to count.
    std::vector<Collider*> colliders_;
    std::vector<vec2> threatSteps_;
    std::vector<uint32_t> threatsNear_;  // by step, the threats that may touch a spot then
    vec3 lastCamera_{0};
    bool haveCamera_ = false;
    float scroll_ = 0;
    bool scrolled_ = false;
};

}  // namespace tf
