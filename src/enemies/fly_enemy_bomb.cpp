/*
 * Runs a bomber that wakes when its main part is on screen and then measures its distance to the
 * player while it has a bomb ready. A drop starts Reload, which shares canDropBomb with onFrame
 * and keeps the next drop back. The player is found in ActivateEnemy, so the distance test has a
 * target only after waking.
 */
#include "enemies/fly_enemy_bomb.h"

#include <cmath>
#include <limits>

#include "enemies/rotate_animation.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace tf {

void FlyEnemyBomb::describe(Fields& f) {
    SimpleFlyEnemy::describe(f);
    f.pub("bombTemplate", bombTemplate);
    f.pub("distanceToDropBomb", distanceToDropBomb);
    f.pub("dropRate", dropRate);
    f.priv("player", player);
    f.priv("canDropBomb", canDropBomb);
}

void FlyEnemyBomb::onStart() {
    Init();
    showPath(false);
    // A bomber's jets are left burning while it waits.
    DisableRotateAnimation();
}

void FlyEnemyBomb::onFrame() {
    if (!canAct()) return;
    if (isActivated) {
        if (canDropBomb && getDistanceToPlayer() <= distanceToDropBomb) {
            DropBomb();
            // A bomb's creation hooks may have ended this bomber.
            if (!alive() || isDead) return;
            start(Reload());
        }
        // The qualified call bypasses virtual dispatch: a HideEnemy override in a derived kind
        // would not run for a miss.
        if (isMissed()) SimpleFlyEnemy::HideEnemy(false);
        return;
    }
    // A bomber never wakes a group.
    if (!isFlying() && isMainRendererVisible()) ActivateEnemy();
}

// With the bomber at (0, 20, 0) and the player at (1.5, 0, 2), the measured point is (1.5, 20, 2)
// and the distance 2.5, just close enough by default.
float FlyEnemyBomb::getDistanceToPlayer() const {
    const Object* target = player.get();
    if (!target) return std::numeric_limits<float>::infinity();
    const vec3 self = transform().position();
    const vec3 p = target->transform().position();
    const float d = glm::length(vec3(p.x, self.y, p.z) - self);
    // A broken position never reads as close enough.
    return std::isfinite(d) ? d : std::numeric_limits<float>::infinity();
}

void FlyEnemyBomb::DropBomb() {
    World& w = world();
    Object* original = bombTemplate.get();
    if (!original) return;
    // The bomb gets the identity rotation, not the bomber's heading.
    Object* bomb = w.instantiate(*original, transform().position(), quat(1, 0, 0, 0));
    if (!bomb) return;
    if (w.events().enabled())
        w.events().emit("bomb dropped", {{"object", object().path()}, {"bomb", bomb->path()}});
    w.remove(*bomb, kBombLifetime);
}

// The reload runs even when no template made a bomb. By default it lasts 5 seconds against a
// bomb's 4, so one bomb is gone before the next drops.
Sequence FlyEnemyBomb::Reload() {
    canDropBomb = false;
    co_await wait(dropRate);
    canDropBomb = true;
}

void FlyEnemyBomb::ActivateEnemy() {
    SimpleFlyEnemy::ActivateEnemy();
    player = Ref<Object>(world().findWithTag("Player"));
    EnableRotateAnimation();
}

void FlyEnemyBomb::EnableRotateAnimation() {
    if (auto* spinner = object().getComponent<RotateAnimation>()) spinner->setEnabled(true);
}

void FlyEnemyBomb::DisableRotateAnimation() {
    if (auto* spinner = object().getComponent<RotateAnimation>()) spinner->setEnabled(false);
}

}  // namespace tf
