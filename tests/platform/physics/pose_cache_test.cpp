// The broadphase keeps each collider's shape until its world pose changes: a collider moved by
// a parent, or put under a new one, must be found at its new place between fixed steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(PhysicsPoseCache, AShapeFieldWrittenFromCodeCountsFromTheNextStepOrARefresh) {
    // A ray along -z from z = 10 meets the collider's near face; each case changes one number.
    struct Case {
        const char* what;
        void (*change)(Collider& c);
        float before, after;  // distance of the hit
        bool box;
    };
    const Case cases[] = {
        {"a sphere's radius", [](Collider& c) { static_cast<SphereCollider&>(c).radius = 2; }, 9.5f,
         8, false},
        {"a box's size", [](Collider& c) { static_cast<BoxCollider&>(c).size = vec3(1, 1, 4); },
         9.5f, 8, true},
        {"a centre", [](Collider& c) { c.center = vec3(0, 0, 3); }, 9.5f, 6.5f, true},
    };
    for (const Case& c : cases) {
        for (bool step : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (step ? ", a step" : ", a refresh"));
            PhysicsScene s;
            Collider& collider = c.box ? static_cast<Collider&>(s.box("Shape", vec3(0), vec3(1)))
                                       : s.sphere("Shape", vec3(0), 0.5f);
            auto distance = [&] {
                auto hit = s.physics.raycast(vec3(0, 0, 10), -kForward);
                return hit ? hit->distance : -1.0f;
            };
            s.steps(1);
            EXPECT_NEAR(distance(), c.before, 1e-4f);
            c.change(collider);
            if (step)
                s.steps(1);
            else
                s.physics.refresh();
            EXPECT_NEAR(distance(), c.after, 1e-4f);
        }
    }
}

TEST(PhysicsPoseCache, ANewParentAnywhereUpTheChainBringsItsBodyAndTakesItAway) {
    // A static collider inside a static trigger meets nothing; once a new parent above it has a
    // body, it enters; static again, it leaves silently, so that a body brought back makes it
    // enter anew. The collider sits at the bottom of a chain of `depth` objects; the one given
    // a new parent is `moved` levels above it (the chain deeper than a proxy keeps included).
    struct Case {
        int depth, moved;
    };
    for (auto c : {Case{1, 0}, Case{3, 1}, Case{3, 2}, Case{9, 0}, Case{9, 8}}) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << ", moved " << c.moved);
        PhysicsScene s;
        s.listen(s.sphere("Gate", vec3(0), 2, true).object());
        Object& vehicle = s.object("Vehicle", vec3(50, 0, 0));
        s.body(vehicle);
        Object& yard = s.object("Yard", vec3(-50, 0, 0));
        std::vector<Object*> chain;
        for (int i = 0; i < c.depth - 1; ++i)
            chain.push_back(&s.object("Link" + std::to_string(i), vec3(0),
                                      chain.empty() ? nullptr : chain.back()));
        chain.push_back(
            &s.sphere("Wing", vec3(0), 0.5f, false, chain.empty() ? nullptr : chain.back())
                 .object());
        Object& moved = *chain[chain.size() - 1 - size_t(c.moved)];
        s.steps(2);
        EXPECT_TRUE(s.take().empty()) << "two static colliders never meet";
        moved.setParent(&vehicle);
        s.steps(1);
        EXPECT_EQ(s.take(), std::vector<std::string>{"Gate~Wing"});
        moved.setParent(&yard);
        s.steps(2);
        EXPECT_TRUE(s.take().empty());
        moved.setParent(&vehicle);
        s.steps(1);
        EXPECT_EQ(s.take(), std::vector<std::string>{"Gate~Wing"}) << "entered anew";
    }
}

}  // namespace
}  // namespace tf
