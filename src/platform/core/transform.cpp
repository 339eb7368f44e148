#include "platform/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/object.h"

namespace tf {

Transform* Transform::parent() const {
    Object* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::setLocalPosition(vec3 p) {
    localPosition_ = p;
    localValid_ = false;
    ++version_;
    ++changeCount_;
}
void Transform::setLocalRotation(quat q) {
    localRotation_ = glm::normalize(q);
    localValid_ = false;
    ++version_;
    ++changeCount_;
}
void Transform::setLocalScale(vec3 s) {
    localScale_ = s;
    localValid_ = false;
    ++version_;
    ++changeCount_;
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

mat4 Transform::localToWorld() const {
    const Transform* p = parent();
    return p ? p->localToWorld() * localMatrix() : localMatrix();
}

mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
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
    setPosition(p);
    setRotation(q);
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
