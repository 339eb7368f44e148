// A gun: once activated it fires bursts of projectiles on its own timer, along its muzzles.
//
// The timer runs in the frame hook on game time, with no test of the level state: a paused
// level has time scale 0, so the timers and the waits between rows stand still by themselves.
// After Activate the first burst comes startFireDelay + fireRate later, then one every
// fireRate; the overshoot of a frame is dropped rather than carried, so a slow frame never
// makes two bursts in a row. A burst is a timed sequence of its own and does not block the
// timer: bursts overlap when bulletsInRow × rowFireDelay exceeds fireRate. Deactivate only
// stops new bursts; one already under way finishes. A burst belongs to the cannon's object and
// ends with it (a hidden cannon set, a removed enemy).
//
// Fire() is the on-demand request of an owner that never switches its set on (a flier that
// shoots only while the player is straight ahead): it fires one whole burst at once, exactly as
// the timer would (every row, barrels and flashes with the first row, the sound after each
// row), and leaves the timer alone, so an active cannon keeps its rhythm. A burst rather than a
// single row, because the owner paces its requests itself and a cannon's character (rows,
// spacing) is set once in the scene for both ways of firing. A cannon on an inactive object or
// switched off fires nothing on request either.
//
// Scene data may be short: a muzzle without a barrel (cannons shorter than the muzzles) fires
// without a spin, one without a flash fires without a flash, a muzzle reference that is none is
// skipped, and a template that carries no projectile component is not copied at all. A copy
// that did not take off at its launch (a homing missile on an enemy cannon) is removed after a
// projectile's lifetime, 10 s, like one that flew.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/fields.h"

namespace tf {

class Object;
class ParticleSystem;

class Cannon : public Component {
  public:
    bool isEnemyCannon = false;
    std::vector<Ref<Object>> bulletPositions;  // the muzzles: one projectile each per row
    std::vector<Ref<Object>> cannons;          // barrels, by muzzle index; may be empty
    std::vector<Ref<ParticleSystem>> flashes;  // muzzle flashes, by muzzle index; may be short
    TemplateRef bulletTemplate;
    int32_t power = 1;
    float startFireDelay = 0;
    float fireRate = 1;
    int32_t bulletsInRow = 1;
    float rowFireDelay = 0.1f;

    void describe(Fields& f) override;
    void onFrame() override;

    // Every activation restarts the start delay and the interval.
    void Activate();
    // Stops new bursts; a burst under way finishes.
    void Deactivate();
    // One burst now, whatever the timer (see the header comment).
    void Fire();
    // One burst: bulletsInRow rows, rowFireDelay apart (also after the last row).
    Sequence Firing();

    bool activated() const { return isActivated; }

  private:
    void fireRow(int row);
    void launchFrom(Object& muzzle);

    bool isActivated = false;
    float startDelayTimer = 0;
    float rateTimer = 0;
};

}  // namespace tf
