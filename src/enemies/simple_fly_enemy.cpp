#include "enemies/simple_fly_enemy.h"

#include "enemies/enable_enemy_group.h"
#include "enemies/enemy_group_counter.h"
#include "enemies/level_link.h"
#include "platform/core/object.h"
#include "platform/fx/particle_system.h"
#include "platform/paths/path_follower.h"

namespace tf {

void SimpleFlyEnemy::describe(Fields& f) {
    BaseEnemy::describe(f);
    f.pub("jetParticles", jetParticles);
    f.priv("pathFollower", pathFollower);
    f.priv("pathObject", pathObject);
}

void SimpleFlyEnemy::onCreate() {
    BaseEnemy::onCreate();
    auto* follower = object().getComponent<PathFollower>();
    pathFollower = Ref<PathFollower>(follower);
    if (!follower) return;
    // A path set on the flier itself or on one of its parents is no path object of its own:
    // hiding it would switch the flier off with it, and the flier would never wake.
    Object* path = follower->path.get();
    if (path && !object().isDescendantOf(path)) pathObject = follower->path;
}

void SimpleFlyEnemy::onStart() {
    Init();
    showPath(false);
    DisableJetParticles();
}

bool SimpleFlyEnemy::canAct() const {
    const LevelLink* gp = gamePlay.get();
    return !isDead && gp && gp->isPlaying();
}

bool SimpleFlyEnemy::isFlying() const {
    const PathFollower* follower = pathFollower.get();
    return follower && follower->started;
}

bool SimpleFlyEnemy::isMissed() const {
    return !isMainRendererVisible() && !isFlying();
}

void SimpleFlyEnemy::showPath(bool shown) {
    if (Object* path = pathObject.get()) path->setActive(shown);
}

void SimpleFlyEnemy::onFrame() {
    if (!canAct()) return;
    if (isActivated) {
        if (isMissed()) HideEnemy(false);
        return;
    }
    if (!isFlying() && isMainRendererVisible()) {
        ActivateEnemy();
        // Waking may have ended this flier (a member's waking code, a removal): the group then
        // stays asleep until one of its members comes on screen itself.
        if (!alive() || isDead) return;
        if (auto* group = object().getComponent<EnableEnemyGroup>()) group->ActivateGroup();
    }
}

void SimpleFlyEnemy::ActivateEnemy() {
    BaseEnemy::ActivateEnemy();
    showPath(true);
    if (PathFollower* follower = pathFollower.get()) follower->started = true;
    EnableJetParticles();
}

void SimpleFlyEnemy::HideEnemy(bool killed) {
    Object* parent = object().parent();
    if (auto* counter = parent ? parent->getComponent<EnemyGroupCounter>() : nullptr) {
        counter->Decrease();
        // Others of the group still fly the shared path: it stays shown for them.
        if (counter->getCount() > 0) {
            BaseEnemy::HideEnemy(killed);
            return;
        }
    }
    showPath(false);
    BaseEnemy::HideEnemy(killed);
}

void SimpleFlyEnemy::EnableJetParticles() {
    for (const Ref<ParticleSystem>& jet : jetParticles)
        if (ParticleSystem* p = jet.get()) p->play();
}

void SimpleFlyEnemy::DisableJetParticles() {
    for (const Ref<ParticleSystem>& jet : jetParticles)
        if (ParticleSystem* p = jet.get()) p->stop();
}

}  // namespace tf
