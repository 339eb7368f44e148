// The player's vehicle, whatever its steering: life and the life display, hits, bomb blasts,
// the level's end marker, the cannon set that matches the bought upgrade, and destruction.
//
// Exactly one vehicle lives in a level. GamePlay copies it from a template while the level
// waits for its first touch and calls InitVehicle when play starts; until then the vehicle has
// no cannon set. Destruction is final for the level: later hits still lower life and show 0 %,
// but change nothing else, and the results are asked for once per ending path (GamePlay keeps
// only the first request, so a bullet landing after the end marker cannot turn a win into a
// loss).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/fields.h"
#include "platform/math/math.h"
#include "weapons/damageable.h"

namespace tf {

class CannonHolder;
class LevelLink;
class LifeBar;

class BaseController : public Damageable {
  public:
    float life = 10;  // as set on the template at creation: also the maximum life
    TemplateRef sparklesTemplate;
    TemplateRef explosionTemplate;
    std::vector<Ref<CannonHolder>> cannonHolders;  // index = upgrade level 0..5
    int32_t upgrade = 0;

    void describe(Fields& f) override;
    void onCreate() override;
    void onTriggerEnter(Collider& other) override;

    // Upgrade level 0..5: that level's cannon set starts firing, the others are hidden. A level
    // without a set flies unarmed.
    void InitVehicle(int upgrade_id);
    // A bullet's hit at a world point: flash, display, sparks there; destroyed at life 0.
    void Hurt(int damage, vec3 point) override;
    // A bomb blast: the same without sparks.
    void Hurt(int damage);
    void IncreaseFireSpeed();
    void IncreaseLife();
    // The set in use; none before InitVehicle or when the scene has no set for the level.
    CannonHolder* getCannonHolder() const;

    float lifeLeft() const override { return life; }
    bool isLiveTarget() const override { return isAlive; }
    bool isSeenOnScreen() const override { return isAlive; }

  protected:
    // Destruction, once: the vehicle vanishes where it is, every gun stops, the level is lost.
    void DestroyVehicle();

    Ref<CannonHolder> cannonHolder;
    Ref<LevelLink> gamePlay;
    float freeSpeed = 0;
    Ref<LifeBar> lifeBar;

  private:
    // Hurt with or without sparks; both paths share the life rule.
    void takeDamage(int damage, const vec3* point);
    void reachEnd();
    void silenceEnemies();

    bool isAlive = true;
};

}  // namespace tf
