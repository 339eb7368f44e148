// What every enemy of a level shares, whatever it is (a turret, a tank or boat on a path, a
// flier): life and hits, the red hit flash, the stars it pays or costs, destruction with its
// explosion and sound, its reports to the level controller and its removal from the level.
//
// The kinds decide when an enemy wakes up, how it aims and fires and when it counts as missed;
// the base only keeps the flags. An enemy takes hits only while it is active, alive and its
// main part is drawn on screen in the latest frame, so a bullet cannot shoot down something
// the player never saw. `isDead` is set before the first report of an ending, and dead enemies
// ignore hits, so nothing is ever paid twice.
//
// A destroyed enemy reports, in this order: one destroyed enemy, a pickup drop at its position
// (when it may give one), then its earned stars. A missed one reports only its lost stars.
// Either way everything of it stops being drawn and hit at once, and its object leaves the
// level 3 seconds later, so a destruction sound started on it plays to its end.
//
// Every reference here is optional at run time: a scene without a level controller, a sound
// source, templates or a main renderer plays on with the missing part skipped (an enemy
// without a main renderer is never on screen, so it can never be hit).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/fields.h"
#include "platform/math/math.h"
#include "weapons/damageable.h"

namespace tf {

class LevelLink;
class MeshRenderer;

class BaseEnemy : public Damageable {
  public:
    float life = 10;
    int32_t starsReward = 10;
    bool canGiveBonus = true;
    TemplateRef sparklesTemplate;
    TemplateRef explosionTemplate;
    // Flashed red on every hit that the enemy survives.
    std::vector<Ref<Object>> animateParts;
    // The part whose being on screen decides activation, hiding and whether hits count.
    Ref<MeshRenderer> mainRenderer;

    void describe(Fields& f) override;
    // Kinds that create steps of their own call this first.
    void onCreate() override;

    // A bullet's hit with its power at a world point.
    void Hurt(int damage, vec3 point) override;
    float lifeLeft() const override { return life; }
    bool isLiveTarget() const override { return isAlive(); }
    bool isSeenOnScreen() const override { return isMainRendererVisible(); }
    // Wakes the enemy up; kinds add their own waking steps after this one.
    virtual void ActivateEnemy();

    // Active and not yet destroyed or missed: a target worth homing in on.
    bool isAlive() const { return isActivated && !isDead; }
    bool isInited() const { return isActivated; }
    // The main renderer was drawn by some camera in the latest frame; false without one.
    bool isMainRendererVisible() const;

  protected:
    // Destruction by hits; ends in HideEnemy(true).
    virtual void ExplodeEnemy();
    // Takes the enemy out of play: killed pays its stars, otherwise they are lost.
    virtual void HideEnemy(bool killed);
    // Finds the level controller; each kind calls it before its first frame.
    void Init();

    bool isActivated = false;
    bool isDead = false;
    Ref<LevelLink> gamePlay;

  private:
    friend class EnableEnemyGroup;  // skips members that have left play

    void AnimateColor();

    float animationSpeed = 0.2f;  // each half of the hit flash, seconds
};

}  // namespace tf
