// A world with physics and helpers to place colliders and bodies in code, for the physics tests.
#pragma once

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace tf::test {

// Writes "self<kind>other" for every contact hook on its object, into a shared list.
class ContactLog : public Component {
  public:
    std::vector<std::string>* out = nullptr;
    // Switches off the other collider at its first contact (as the vehicle does to a bomb's
    // damage trigger), or its own collider when `disableOwn` is set.
    bool disableOther = false;
    bool disableOwn = false;
    bool removeOwnObject = false;

    void onTriggerEnter(Collider& other) override { note("~", other); }
    void onCollisionEnter(Collider& other) override { note("#", other); }

  private:
    void note(const char* kind, Collider& other) {
        if (out) out->push_back(object().name() + kind + other.object().name());
        if (disableOther) other.setEnabled(false);
        if (disableOwn)
            if (auto* c = object().getComponent<Collider>()) c->setEnabled(false);
        if (removeOwnObject) world().remove(object());
    }
};

struct PhysicsScene {
    World world;
    PhysicsWorld& physics = world.addSystem<PhysicsWorld>(world);
    std::vector<std::string> log;

    Object& object(const std::string& name, vec3 at, Object* parent = nullptr) {
        Object& o = world.createObject(name, parent);
        o.transform().setPosition(at);
        return o;
    }
    SphereCollider& sphere(const std::string& name, vec3 at, float radius, bool trigger = false,
                           Object* parent = nullptr) {
        auto& c = object(name, at, parent).addComponent<SphereCollider>();
        c.radius = radius;
        c.isTrigger = trigger;
        return c;
    }
    BoxCollider& box(const std::string& name, vec3 at, vec3 size, bool trigger = false,
                     Object* parent = nullptr) {
        auto& c = object(name, at, parent).addComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    // A body without gravity: the tests move it by velocity.
    Rigidbody& body(Object& o, vec3 velocity = vec3(0), float mass = 1) {
        auto& b = o.addComponent<Rigidbody>();
        b.useGravity = false;
        b.mass = mass;
        b.setVelocity(velocity);
        return b;
    }
    ContactLog& listen(Object& o) {
        auto& l = o.addComponent<ContactLog>();
        l.out = &log;
        return l;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.frame(Clock::kFixedStep);
    }
    // The log so far, emptied.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
};

}  // namespace tf::test
