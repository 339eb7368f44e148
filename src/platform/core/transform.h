// The pose of an object: local position, rotation and scale under its parent, and the world
// pose derived from them. The world matrix and rotation are kept until they may have changed:
// a change of a transform, or a new parent, gives it and every descendant a new pose stamp,
// and a world value is computed again only when its stamp is newer than the cached one. The
// matrix and the rotation are kept apart, each worked out when it is asked for: a projectile
// that reads its heading every frame and moves never needs its matrix.
#pragma once

#include <cstdint>

#include "platform/math/math.h"

namespace tf {

class Object;

class Transform {
  public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return owner_; }
    Transform* parent() const;

    vec3 localPosition() const { return localPosition_; }
    quat localRotation() const { return localRotation_; }
    vec3 localScale() const { return localScale_; }
    vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalPosition(vec3 p);
    void setLocalRotation(quat q);
    void setLocalScale(vec3 s);
    void setLocalEulerAngles(vec3 degrees) { setLocalRotation(fromEuler(degrees)); }

    vec3 position() const;
    quat rotation() const;
    vec3 eulerAngles() const { return toEuler(rotation()); }
    // The product of the scales up the chain; exact without rotated non-uniform parents.
    vec3 lossyScale() const;
    void setPosition(vec3 p);
    void setRotation(quat q);
    void setEulerAngles(vec3 degrees) { setRotation(fromEuler(degrees)); }
    void setPositionAndRotation(vec3 p, quat q);

    vec3 forward() const { return rotation() * kForward; }
    vec3 right() const { return rotation() * kRight; }
    vec3 up() const { return rotation() * kUp; }

    mat4 localMatrix() const;
    mat4 localToWorld() const;
    mat4 worldToLocal() const;
    vec3 transformPoint(vec3 local) const;
    vec3 inverseTransformPoint(vec3 world) const;
    vec3 transformDirection(vec3 local) const { return rotation() * local; }
    vec3 inverseTransformDirection(vec3 world) const;

    void translate(vec3 worldDelta) { setPosition(position() + worldDelta); }
    // Turns about a world axis through the object's own position.
    void rotate(vec3 worldAxis, float degrees);
    void lookAt(vec3 worldTarget, vec3 up = kUp);

    // Grows on every change of this transform; caches of derived values compare it.
    uint32_t version() const { return version_; }
    // Grows on every change of any transform: caches of world poses (the physics broadphase)
    // skip checking each pose while it stands still.
    static uint64_t changeCount() { return changeCount_; }
    // Changes whenever the world pose may have changed: a move of this transform or of an
    // ancestor, or a new parent. Values are unique across all transforms, so a cache of a
    // derived world value (a renderer's box, a collider's shape) keeps the one number.
    // A removed object's pose is walked afresh at every ask, so it has a new number each time.
    uint64_t worldVersion() const { return removed_ ? ++stamps_ : poseStamp_; }
    // A watched transform (one carrying a collider) counts its world changes here, so that
    // queries skip checking every collider while only unwatched things (projectiles, effects)
    // have moved. Watches nest: each watcher unwatches once.
    void watch() { ++watchers_; }
    void unwatch() {
        if (watchers_ > 0) --watchers_;
    }
    static uint64_t watchedChangeCount() { return watchedChanges_; }
    // The same for another kind of watcher: the cull marks the transforms of renderers it has
    // stopped looking at (they stood still out of view) and looks again once one of them moves.
    void noteMoves() { ++noters_; }
    void forgetMoves() {
        if (noters_ > 0) --noters_;
    }
    static uint64_t notedMoveCount() { return notedMoves_; }

  private:
    friend class Object;
    friend class World;

    // A new stamp for this transform and its subtree: its world pose may have changed.
    void touch();
    // After a setter wrote a local value: the kept local matrix goes, the counters grow, the
    // subtree is stamped.
    void changed();

    Object& owner_;
    vec3 localPosition_{0};
    quat localRotation_{1, 0, 0, 0};
    vec3 localScale_{1};
    uint32_t version_ = 0;
    mutable mat4 local_{1};
    mutable bool localValid_ = false;
    inline static uint64_t changeCount_ = 0;
    inline static uint64_t stamps_ = 0;
    inline static uint64_t watchedChanges_ = 0;
    uint32_t watchers_ = 0;
    uint32_t noters_ = 0;
    inline static uint64_t notedMoves_ = 0;
    // The world caches: each valid while its stamp is the pose stamp.
    uint64_t poseStamp_ = ++stamps_;
    bool removed_ = false;  // its object is removed: no longer among its parent's children
    // world_ brought up to date (the parent's first).
    const mat4& worldMatrix() const;
    mutable uint64_t matrixStamp_ = 0;
    mutable uint64_t rotationStamp_ = 0;
    mutable mat4 world_{1};
    mutable mat4 worldInverse_{1};
    mutable quat worldRotation_{1, 0, 0, 0};
    mutable bool inverseValid_ = false;
    // The world position, valid while positionStamp_ is the pose stamp: game code asks the
    // same parts for it many times a frame between moves.
    mutable vec3 worldPosition_{0};
    mutable uint64_t positionStamp_ = 0;
};

}  // namespace tf
