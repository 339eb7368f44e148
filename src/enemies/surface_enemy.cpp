/*
 * Gives path-driven enemies their life cycle: the path stays hidden and the ripples still until
 * the enemy is first seen, then one frame starts them all, and aiming begins with the next. An
 * awake frame tests range and sight, aims, sets the guns and finally checks whether the view has
 * passed. How to aim and what a miss does vary by derived class.
 */
#include "enemies/surface_enemy.h"

#include "enemies/level_link.h"
#include "enemies/scrolling_view.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"
#include "platform/fx/particle_system.h"
#include "platform/paths/path_follower.h"

namespace tf {

namespace {
// How far behind the view's lower edge a surface enemy may fall before it has been passed.
constexpr float kMissMargin = 1.2f;
}  // namespace

void SurfaceEnemy::describeRoute(Fields& f) {
    f.pub("rippleEffects", rippleEffects);
    f.priv("pathFollower", pathFollower);
    f.priv("cam", cam);
}

void SurfaceEnemy::onCreate() {
    StaticEnemy::onCreate();
    auto* follower = object().getComponent<PathFollower>();
    pathFollower = Ref<PathFollower>(follower);
    // A path that is the enemy itself or one of its parents is not kept, since hiding it would
    // switch the enemy off too.
    if (follower)
        if (Object* path = follower->path.get(); path && !object().isDescendantOf(path))
            pathObject = follower->path;
    cam = Ref<ScrollingView>(world().findComponent<ScrollingView>(true));
}

void SurfaceEnemy::onStart() {
    showPath(false);
    Init();
    DisableRippleEffects();
}

void SurfaceEnemy::onFrame() {
    if (isDead) return;
    const LevelLink* gp = gamePlay.get();
    if (!gp || !gp->isPlaying()) return;

    if (!isActivated) {
        PathFollower* follower = pathFollower.get();
        // A started follower blocks waking, so an enemy put to sleep while still driving stays
        // asleep until its path ends.
        if ((follower && follower->started) || !isMainRendererVisible()) return;
        showPath(true);
        if (follower) follower->started = true;
        ActivateEnemy();
        EnableRippleEffects();
        return;
    }

    // Being off screen does not end activation here, unlike for a fixed turret; the miss test
    // below decides.
    if (getDistanceToPlayer() >= minFireDistance && isPlayerVisible()) {
        aimAtPlayer();
        keepFiring(true);
    } else {
        keepFiring(false);
    }

    // Checked after this frame's aiming: the frame it is passed, it has still aimed once.
    if (isEnemyMissed()) onMissed();
}

bool SurfaceEnemy::isEnemyMissed() {
    // A scene whose camera came after this enemy is looked up again.
    if (!cam) cam = Ref<ScrollingView>(world().findComponent<ScrollingView>(true));
    const ScrollingView* view = cam.get();
    // With the edge at 10, an enemy at z 9 gives 10.2 and stays; at 8.5 it gives 9.7 and is
    // missed. Without a view nothing is missed.
    return view && view->getLowerBound() > transform().position().z + kMissMargin;
}

void SurfaceEnemy::showPath(bool shown) {
    // Uses the kept path object, so the path can still be hidden once the follower is gone.
    if (Object* path = pathObject.get()) path->setActive(shown);
}

void SurfaceEnemy::ExplodeEnemy() {
    BaseEnemy::ExplodeEnemy();
    showPath(false);
}

void SurfaceEnemy::HideEnemy(bool killed) {
    StaticEnemy::HideEnemy(killed);
    showPath(false);
}

void SurfaceEnemy::EnableRippleEffects() {
    for (const Ref<ParticleSystem>& ripple : rippleEffects)
        if (ParticleSystem* p = ripple.get()) p->play();
}

void SurfaceEnemy::DisableRippleEffects() {
    for (const Ref<ParticleSystem>& ripple : rippleEffects)
        if (ParticleSystem* p = ripple.get()) p->stop();
}

}  // namespace tf
