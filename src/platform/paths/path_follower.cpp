/*
 * Turns speed and frame time into an arc length along the path and writes the matching pose to the
 * object's transform. onEnable signs the follower in with the system that calls advance. advance
 * adds the step to travelled, wraps or caps it at the path's length, then has place sample the
 * path there. The started and finished flags carry the run's state from one frame to the next.
 */
#include "platform/paths/path_follower.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"
#include "platform/paths/path.h"
#include "platform/paths/path_followers.h"

namespace tf {

void PathFollower::describe(Fields& f) {
    f.pub("path", path);
    f.pub("speed", speed);
    f.pub("started", started);
    f.pub("orientToPath", orientToPath);
    f.pub("loop", loop);
    f.priv("travelled", travelled);
    f.priv("finished", finished);
}

void PathFollower::onEnable() {
    if (auto* s = world().system<PathFollowers>()) s->add(*this);
}

Path* PathFollower::pathComponent() const {
    Object* o = path.get();
    return o ? o->getComponent<Path>() : nullptr;
}

void PathFollower::advance(float dt) {
    if (!started) return;
    const Path* p = pathComponent();
    if (!p) {
        if (!warned_ && path.get()) {
            warned_ = true;
            world().log().warn("PathFollower on " + object().path() + ": " + path->path() +
                               " carries no Path");
        }
        // The object stays where it last stood, since place is not called.
        endHere();
        return;
    }
    // Both flags set means a restart after an end, so travelled returns to zero before this
    // frame's step is added.
    if (finished) {
        finished = false;
        travelled = 0;
    }
    // Speeds that are negative or not numbers hold the follower still rather than send it
    // backwards off the path or poison its position.
    const float step = std::isfinite(speed) && speed > 0 && std::isfinite(dt) ? speed * dt : 0;
    const float length = p->length();
    travelled += step;
    if (loop) {
        // The overshoot carries over: 10.3 on a path of length 10 becomes 0.3. A zero length would
        // make fmod return NaN.
        travelled = length > 0 ? std::fmod(travelled, length) : 0;
        place(*p);
        return;
    }
    if (travelled >= length) {
        travelled = length;
        place(*p);
        endHere();
        return;
    }
    place(*p);
}

void PathFollower::place(const Path& p) {
    if (orientToPath) {
        const Path::Place at = p.placeAt(travelled);
        transform().setPositionAndRotation(at.point, lookRotation(at.tangent));
    } else {
        transform().setPosition(p.pointAt(travelled));
    }
}

void PathFollower::endHere() {
    started = false;
    finished = true;
}

}  // namespace tf
