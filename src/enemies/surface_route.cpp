/*
 * Holds what a driving enemy needs from its surroundings and answers when it starts and when it
 * has been passed. The find call fills the follower, path and view references; startDriving and
 * isMissed then work from them, and each may be empty. Before find has run there is no path to
 * show and nothing counts as missed.
 */
#include "enemies/surface_route.h"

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

void SurfaceRoute::describe(Fields& f) {
    f.pub("rippleEffects", rippleEffects);
    f.priv("pathFollower", pathFollower);
    f.priv("cam", cam);
}

void SurfaceRoute::find(Object& self, World& world) {
    auto* follower = self.getComponent<PathFollower>();
    pathFollower = Ref<PathFollower>(follower);
    if (follower)
        if (Object* path = follower->path.get(); path && !self.isDescendantOf(path))
            pathObject = follower->path;
    cam = Ref<ScrollingView>(world.findComponent<ScrollingView>(true));
}

void SurfaceRoute::showPath(bool shown) {
    if (Object* path = pathObject.get()) path->setActive(shown);
}

void SurfaceRoute::playRipples(bool playing) {
    for (const Ref<ParticleSystem>& ripple : rippleEffects) {
        ParticleSystem* p = ripple.get();
        if (!p) continue;
        if (playing)
            p->play();
        else
            p->stop();
    }
}

bool SurfaceRoute::startDriving(bool onScreen) {
    PathFollower* follower = pathFollower.get();
    // Without a follower no started flag is kept, so every call made on screen returns true and
    // the caller has to remember that it woke.
    if ((follower && follower->started) || !onScreen) return false;
    showPath(true);
    if (follower) follower->started = true;
    return true;
}

bool SurfaceRoute::isMissed(vec3 position) const {
    const ScrollingView* view = cam.get();
    // With the lower edge at z 10, a vehicle at 9 is not yet missed (10.2) and one at 8.5 is
    // (9.7).
    return view && view->getLowerBound() > position.z + kMissMargin;
}

}  // namespace tf
