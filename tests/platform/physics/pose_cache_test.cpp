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
    enum Kind { kSphere, kBox, kCapsule };  // a capsule of radius 0.5 and height 1 along y
    struct Case {
        const char* what;
        void (*change)(Collider& c);
        float before, after;  // distance of the hit
        Kind kind;
    };
    const Case cases[] = {
        {"a sphere's radius", [](Collider& c) { static_cast<SphereCollider&>(c).radius = 2; }, 9.5f,
         8, kSphere},
        {"a box's size", [](Collider& c) { static_cast<BoxCollider&>(c).size = vec3(1, 1, 4); },
         9.5f, 8, kBox},
        {"a centre", [](Collider& c) { c.center = vec3(0, 0, 3); }, 9.5f, 6.5f, kBox},
        {"a capsule's radius", [](Collider& c) { static_cast<CapsuleCollider&>(c).radius = 1; },
         9.5f, 9, kCapsule},
        {"a capsule's axis and height",
         [](Collider& c) {
             auto& capsule = static_cast<CapsuleCollider&>(c);
             capsule.direction = CapsuleAxis::Z;
             capsule.height = 4;
         },
         9.5f, 8, kCapsule},
        {"a box's size turned NaN", [](Collider& c) { static_cast<BoxCollider&>(c).size.x = NAN; },
         9.5f, -1, kBox},
    };
    for (const Case& c : cases) {
        for (bool step : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (step ? ", a step" : ", a refresh"));
            PhysicsScene s;
            Collider* made = nullptr;
            if (c.kind == kBox) made = &s.box("Shape", vec3(0), vec3(1));
            if (c.kind == kSphere) made = &s.sphere("Shape", vec3(0), 0.5f);
            if (c.kind == kCapsule) {
                auto& capsule = s.object("Shape", vec3(0)).addComponent<CapsuleCollider>();
                capsule.height = 1;
                made = &capsule;
            }
            Collider& collider = *made;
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
            // Nothing changed since: the next look keeps the shape it has, a NaN one included.
            s.steps(1);
            EXPECT_NEAR(distance(), c.after, 1e-4f);
        }
    }
}

TEST(PhysicsPoseCache, AShapeThatWentBadComesBackOnceItsNumbersAreSoundAgain) {
    // A NaN size keeps the box out of every query for as many steps as it stays; written back
    // (the same bits as before it went bad, or a sign-flipped zero centre), the box is found.
    PhysicsScene s;
    BoxCollider& box = s.box("Shape", vec3(0), vec3(1));
    auto distance = [&] {
        auto hit = s.physics.raycast(vec3(0, 0, 10), -kForward);
        return hit ? hit->distance : -1.0f;
    };
    s.steps(1);
    box.size.y = NAN;
    s.steps(3);
    EXPECT_EQ(distance(), -1);
    box.size.y = 1;
    box.center = vec3(-0.0f, 0, 0);
    s.steps(1);
    EXPECT_NEAR(distance(), 9.5f, 1e-4f);
    box.center = vec3(0);
    EXPECT_NEAR(distance(), 9.5f, 1e-4f);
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
