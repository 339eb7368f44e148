// The broadphase keeps each collider's shape until its world pose changes: a collider moved by
// a parent, or put under a new one, must be found at its new place between fixed steps.
#include <gtest/gtest.h>

#include "physics_scene.h"

namespace tf {
namespace {

using test::PhysicsScene;

TEST(PhysicsPoseCache, ACollidersNewPlaceFromItsParentIsFoundByARaycast) {
    PhysicsScene s;
    Object& holder = s.object("Holder", {0, 0, 0});
    Object& other = s.object("Other", {0, 0, 50});
    BoxCollider& box = s.box("Box", {0, 0, 0}, vec3(1), false, &holder);
    s.world.frame(1.0f / 60);

    // A ray down the y axis at x = `x` hits the box when it stands there.
    auto hitAt = [&](float x) {
        auto hit = s.physics.raycast({x, 10, 0}, {0, -1, 0});
        return hit && hit->collider == &box;
    };
    struct Step {
        const char* what;
        void (*move)(Object& holder, Object& other);
        float x;  // where the box is now
    };
    const Step steps[] = {
        {"the parent moves",
         [](Object& h, Object&) {
             h.transform().setPosition({5, 0, 0});
         },
         5},
        {"the parent moves and turns",
         [](Object& h, Object&) {
             h.transform().setPosition({-3, 0, 0});
             h.transform().setEulerAngles({0, 180, 0});
         },
         -3},
        {"a new parent, local pose kept",
         [](Object& h, Object& o) {
             o.transform().setPosition({8, 0, 0});
             h.setParent(&o, false);
         },
         5},
        {"the new grandparent moves",
         [](Object&, Object& o) {
             o.transform().setPosition({-9, 0, 0});
         },
         -12},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.move(holder, other);
        EXPECT_NEAR(box.transform().position().x, st.x, 1e-4f);
        EXPECT_TRUE(hitAt(st.x));
        EXPECT_FALSE(hitAt(st.x + 3));
    }
}

}  // namespace
}  // namespace tf
