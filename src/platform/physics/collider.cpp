#include "platform/physics/collider.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace tf {

Collider::~Collider() {
    // A collider freed without its disable hook (the world's own teardown) must not leave a
    // dangling proxy behind.
    if (physics_) physics_->removeCollider(*this);
}

void Collider::describe(Fields& f) {
    f.pub("center", center);
    f.pub("isTrigger", isTrigger);
}

void Collider::onEnable() {
    if (auto* physics = world().system<PhysicsWorld>()) physics->addCollider(*this);
}

void Collider::onDisable() {
    if (physics_) physics_->removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Object* o = &object(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* body = componentCast<Rigidbody>(c.get());
                body && body->alive() && body->inPhysics())
                return body;
    return nullptr;
}

}  // namespace tf
