#include "platform/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/object.h"

namespace tf {

Transform* Transform::parent() const {
    Object* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::changed() {
    localValid_ = false;
    ++version_;
    ++changeCount_;
    touch();
}

void Transform::setLocalPosition(vec3 p) {
    localPosition_ = p;
    changed();
}
void Transform::setLocalRotation(quat q) {
    localRotation_ = glm::normalize(q);
    changed();
}
void Transform::setLocalScale(vec3 s) {
    localScale_ = s;
    changed();
}

mat4 Transform::localMatrix() const {
    // Every world pose walks the parent chain through here, several times a frame for each
    // drawn part: the matrix is kept until one of the three setters changes it.
    if (!localValid_) {
        mat4 m = glm::translate(mat4(1), localPosition_) * glm::mat4_cast(localRotation_);
        local_ = glm::scale(m, localScale_);
        localValid_ = true;
    }
    return local_;
}

void Transform::touch() {
    poseStamp_ = ++stamps_;
    if (watchers_ > 0) ++watchedChanges_;
    if (noters_ > 0) ++notedMoves_;
    for (Object* k : owner_.children()) k->transform().touch();
}

// A removed object is no longer among its parent's children, so a move of the parent does not
// reach it: its pose is walked afresh until it is freed at the end of the frame. Otherwise the
// parent is read only when the kept value is stale: a check that finds it kept touches nothing
// else. Either way the same products, in the same order, as walking the chain afresh: a cached
// pose is bit for bit the pose computed without the cache.
const mat4& Transform::worldMatrix() const {
    if (removed_ || matrixStamp_ != poseStamp_) {
        const Transform* p = parent();
        world_ = p ? p->worldMatrix() * localMatrix() : localMatrix();
        inverseValid_ = false;
        matrixStamp_ = removed_ ? 0 : poseStamp_;
    }
    return world_;
}

mat4 Transform::localToWorld() const {
    return worldMatrix();
}

mat4 Transform::worldToLocal() const {
    (void)worldMatrix();
    if (!inverseValid_) {
        worldInverse_ = glm::inverse(world_);
        inverseValid_ = true;
    }
    return worldInverse_;
}

vec3 Transform::position() const {
    // The same stamp rule as the world matrix: a removed object's pose is walked afresh.
    if (!removed_ && positionStamp_ == poseStamp_) return worldPosition_;
    const Transform* p = parent();
    const vec3 pos = p ? p->transformPoint(localPosition_) : localPosition_;
    if (!removed_) {
        worldPosition_ = pos;
        positionStamp_ = poseStamp_;
    }
    return pos;
}

quat Transform::rotation() const {
    // The matrix's rule (worldMatrix), for the rotation alone.
    if (removed_ || rotationStamp_ != poseStamp_) {
        const Transform* p = parent();
        worldRotation_ = p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
        rotationStamp_ = removed_ ? 0 : poseStamp_;
    }
    return worldRotation_;
}

vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(vec3 p) {
    const Transform* par = parent();
    setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}

void Transform::setRotation(quat q) {
    const Transform* par = parent();
    setLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::setPositionAndRotation(vec3 p, quat q) {
    // The same locals as setting the position and then the rotation (the parent's pose does
    // not change between the two), with the subtree stamped once instead of twice.
    const Transform* par = parent();
    localPosition_ = par ? par->inverseTransformPoint(p) : p;
    localRotation_ = glm::normalize(par ? glm::inverse(par->rotation()) * q : q);
    changed();
}

vec3 Transform::transformPoint(vec3 local) const {
    return vec3(localToWorld() * vec4(local, 1));
}

vec3 Transform::inverseTransformPoint(vec3 world) const {
    return vec3(worldToLocal() * vec4(world, 1));
}

vec3 Transform::inverseTransformDirection(vec3 world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::rotate(vec3 worldAxis, float degrees) {
    setRotation(angleAxis(degrees, worldAxis) * rotation());
}

void Transform::lookAt(vec3 worldTarget, vec3 up) {
    setRotation(lookRotation(worldTarget - position(), up));
}

}  // namespace tf
