// A fixed gun turret. It wakes up when its main part comes on screen, turns its turret part
// about the vertical toward the player's vehicle, tilts its barrel to the aim's pitch, and keeps
// its cannon set on exactly while the vehicle is at least `minFireDistance` away horizontally
// and in sight. Off screen it goes back to waiting with its guns off and its life kept; it is
// never counted as missed, so it costs no stars during play.
//
// Sight: in the aircraft levels (scene index below 6) turrets see the vehicle through anything.
// From the ground levels on, a ray from the turret's position toward the vehicle must reach it
// (its collider tagged "Player", or any collider of the vehicle object or its descendants) before
// anything else. The turret's own colliders never block the ray: its barrel sits in front of
// its position and would otherwise hide every target.
//
// A scene without a level controller is never being played, so its turrets never wake up.
//
// The cannon set is switched on only when it reports off, since switching it on restarts every
// cannon's timers; a set switched on every frame would never fire.
//
// The aiming helpers are virtual so that the surface enemies on paths, which derive from this
// kind, reuse or refine them.
#pragma once

#include "enemies/base_enemy.h"
#include "platform/core/ref.h"
#include "platform/data/fields.h"
#include "platform/math/math.h"

namespace tf {

class CannonHolder;
class Object;

class StaticEnemy : public BaseEnemy {
  public:
    Ref<CannonHolder> cannonHolder;
    // Turns about the vertical toward the player; the aim is measured from its position.
    Ref<Object> cannonObject;
    // Tilted up or down to the aim's pitch, keeping its heading and roll.
    Ref<Object> cannonEndPoint;
    float rotationSpeed = 10;
    float minFireDistance = 2;

    void describe(Fields& f) override;
    void onStart() override;
    void onFrame() override;

    void ActivateEnemy() override;

  protected:
    void HideEnemy(bool killed) override;

    // Horizontal distance to the player: heights do not count. Infinite without a player, so a
    // turret that has lost its target never counts it as too close.
    virtual float getDistanceToPlayer();
    // Unit vector from the turret part to the player, height included; zero when there is no
    // player or it sits exactly on the turret part.
    virtual vec3 getDirectionToPlayer();
    // Tilts the barrel at once and turns the turret part by the fraction frame time × speed of
    // the remaining angle (the whole of it from a fraction of 1 on). A zero or broken direction
    // changes nothing.
    virtual void RotateCannonToDirection(vec3 direction, float rotationSpeed);

    // For the kinds built on the turret: the shared steps of their own aiming and sight.

    // The cannon set on while `onTarget`, off otherwise; switched only when it is the other way,
    // so its timers are not restarted every frame.
    void keepFiring(bool onTarget);
    // From the ground levels on, sight is needed; in the aircraft levels turrets see the
    // vehicle through anything.
    bool needsSight() const;
    // Whether a ray from `origin` along `direction` meets the player before anything else. The
    // enemy's own colliders never block it (a ray from inside or behind its own hull or barrel
    // goes on through them). `blocker` is given the object in the way, or none when the ray met
    // nothing at all.
    bool rayReachesPlayer(vec3 origin, vec3 direction, const Object** blocker = nullptr);
    // Unit vector from an object (a turret part, the enemy) to the player, height included;
    // zero without either, or when the player sits exactly on it.
    vec3 directionFrom(const Object* from) const;
    // Aims one turret part and its barrel along `direction`, as RotateCannonToDirection does
    // for the first pair. A zero or broken direction changes nothing.
    void aimTurret(Object* turret, Object* barrel, vec3 direction, float speed);

    Ref<Object> player;

  private:
    bool isPlayerVisible();
};

}  // namespace tf
