/*
 * Plays small scenes through the physics step and compares the contact events that listening
 * objects heard, in order. A test places colliders and bodies, attaches listeners, runs some fixed
 * steps and then takes the log, which also empties it for the next stretch. An entry starts with
 * the object that heard the event, followed by ~ for a trigger or # for a solid contact and then
 * the other collider's object. Box sizes given to the scene are full edge lengths, so a unit box
 * reaches 0.5 from its centre.
 */
#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/data/layers.h"
#include "platform/physics/physics_world.h"

using namespace tf;
using Heard = std::vector<std::string>;
using tf::test::PhysicsScene;

namespace {

// A body sphere of radius 0.5 at x = -2, moving +x at 1 unit per step: it meets a unit box at
// the origin in its second step.
constexpr float kPerStep = 1 / Clock::kFixedStep;

}  // namespace

TEST(PhysicsContacts, TriggerEntersOnceOnBothSidesAndAgainAfterLeaving) {
    PhysicsScene s;
    auto& trigger = s.box("Gate", vec3(0), vec3(1), true);
    auto& ball = s.sphere("Ball", vec3(-2, 0, 0), 0.5f);
    // A quarter unit per step: 8 steps bring the ball from -2 to 0 and 12 more to 3, well clear of
    // the gate, which it leaves at x = 1.
    auto& body = s.body(ball.object(), vec3(kPerStep * 0.25f, 0, 0));
    s.listen(trigger.object());
    s.listen(ball.object());

    s.steps(8);  // enters at x = -1, stays inside up to x = 0
    EXPECT_EQ(s.take(), (Heard{"Gate~Ball", "Ball~Gate"}));
    s.steps(12);  // out the far side
    EXPECT_TRUE(s.take().empty());
    body.setVelocity(-body.velocity());
    s.steps(12);
    EXPECT_EQ(s.take(), (Heard{"Gate~Ball", "Ball~Gate"}));
}

TEST(PhysicsContacts, TriggersAndSolidsRaiseTheirOwnHooks) {
    struct Case {
        bool trigger;
        const char* heard;
        float stopsAt;  // where the ball's centre ends up
    };
    // Both cases run 20 steps of 0.25, 5 units in all: through the trigger the ball gets to 3,
    // while the solid wall holds it at -1, where 0.5 of wall and 0.5 of radius meet.
    for (auto c : {Case{true, "Ball~Wall", 3.0f}, Case{false, "Ball#Wall", -1.0f}}) {
        PhysicsScene s;
        s.box("Wall", vec3(0), vec3(1), c.trigger);
        auto& ball = s.sphere("Ball", vec3(-2, 0, 0), 0.5f);
        s.body(ball.object(), vec3(kPerStep * 0.25f, 0, 0));
        s.listen(ball.object());
        s.steps(20);
        EXPECT_EQ(s.take(), Heard{c.heard}) << c.heard;
        EXPECT_NEAR(ball.transform().position().x, c.stopsAt, 1e-4f) << c.heard;
    }
}

TEST(PhysicsContacts, DeliveredToTheColliderObjectAndToItsBodyRoot) {
    PhysicsScene s;
    Object& vehicle = s.object("Vehicle", vec3(0, 0, -3));
    s.body(vehicle, vec3(0, 0, kPerStep * 0.5f));
    // The hull has the collider and the vehicle the body. Both hear of the level end, which itself
    // hears only once and is told of the hull, not the vehicle.
    auto& hull = s.box("Hull", vec3(0, 0, -3), vec3(1), false, &vehicle);
    s.listen(vehicle);
    s.listen(hull.object());
    auto& end = s.box("LevelEnd", vec3(0), vec3(4, 1, 0.2f), true);
    s.listen(end.object());

    s.steps(10);
    EXPECT_EQ(s.take(), (Heard{"Hull~LevelEnd", "Vehicle~LevelEnd", "LevelEnd~Hull"}));
}

TEST(PhysicsContacts, EventsOfAStepAreDroppedOnceAHandlerSwitchedTheirColliderOff) {
    // The vehicle's hull enters two bomb triggers in one step; its handler switches its own
    // collider off (or removes the hull) at the first, so the second contact of that step is
    // never heard of.
    for (bool remove : {false, true}) {
        PhysicsScene s;
        auto& hull = s.sphere("Hull", vec3(0, 0, -2), 0.5f);
        s.body(hull.object(), vec3(0, 0, kPerStep * 1.5f));
        auto& handler = s.listen(hull.object());
        handler.disableOwn = !remove;
        handler.removeOwnObject = remove;
        s.listen(s.sphere("BombA", vec3(0.3f, 0, 0), 0.5f, true).object());
        s.listen(s.sphere("BombB", vec3(-0.3f, 0, 0), 0.5f, true).object());

        // One step takes the hull from z = -2 to -0.5, where both bombs are 0.58 away with radii
        // adding up to 1, so both contacts fall into the same step. The bombs listen too, yet no
        // entry of theirs is expected: the other side of the first contact is dropped as well.
        s.steps(3);
        EXPECT_EQ(s.take(), Heard{"Hull~BombA"}) << remove;
        EXPECT_EQ(s.physics.colliderCount(), 2u) << remove;
    }
}

TEST(PhysicsContacts, AHandlerSwitchingTheOtherColliderOffHurtsOnce) {
    PhysicsScene s;
    auto& hull = s.sphere("Hull", vec3(0), 0.5f);
    s.body(hull.object());
    s.listen(hull.object()).disableOther = true;
    auto& bomb = s.sphere("Bomb", vec3(3, 0, 0), 0.5f, true);
    s.steps(1);
    bomb.transform().setPosition(vec3(0.5f, 0, 0));
    s.steps(5);
    EXPECT_EQ(s.take(), Heard{"Hull~Bomb"});
    EXPECT_FALSE(bomb.inPhysics());
}

TEST(PhysicsContacts, SwitchingAColliderOffEndsItsOverlapsSilently) {
    PhysicsScene s;
    auto& zone = s.box("Zone", vec3(0), vec3(4), true);
    auto& ball = s.sphere("Ball", vec3(0), 0.5f);
    s.body(ball.object());
    s.listen(ball.object());
    s.steps(2);
    EXPECT_EQ(s.take(), Heard{"Ball~Zone"});

    zone.setEnabled(false);
    s.steps(2);
    EXPECT_TRUE(s.take().empty());
    zone.setEnabled(true);  // still overlapping: a new start
    s.steps(2);
    EXPECT_EQ(s.take(), Heard{"Ball~Zone"});

    // No step runs between these two calls, so the new start must not depend on a step having seen
    // the collider gone.
    zone.object().setActive(false);
    zone.object().setActive(true);
    s.steps(2);
    EXPECT_EQ(s.take(), Heard{"Ball~Zone"});
}

TEST(PhysicsContacts, AStaticColliderMovedByItsTransformStartsContacts) {
    // Path followers move enemies, tweens grow a bomb's trigger, code places the bounds: all
    // through the transform, none with a body.
    struct Case {
        const char* how;
        void (*move)(Transform&);
        const char* heard;
    };
    // Blast starts 1.8 from the vehicle, with radii adding up to 1. Moving it to 0.8 makes them
    // overlap; scaling by 3 gives it a radius of 1.5, and 1.5 + 0.5 reaches past 1.8. The parent
    // goes to 0.8 - 1.5 = -0.7, which puts the child at 0.8.
    const Case cases[] = {
        {"moved", [](Transform& t) { t.setPosition(vec3(0.8f, 0, 0)); }, "Vehicle~Blast"},
        {"scaled", [](Transform& t) { t.setLocalScale(vec3(3)); }, "Vehicle~Blast"},
        {"parent moved",
         [](Transform& t) { t.parent()->setPosition(vec3(0.8f, 0, 0) - t.localPosition()); },
         "Vehicle~Blast"},
        {"solid moved into the body's trigger",
         [](Transform& t) { t.setPosition(vec3(0.8f, 0, 0)); }, "Vehicle~Blast"},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        Object& holder = s.object("Holder", vec3(0.3f, 0, 0));
        // Chosen by the label: a row whose name starts with "solid" makes the vehicle the trigger
        // and the blast the solid, so renaming a row can change what it tests.
        const bool swapped = std::string(c.how).starts_with("solid");
        auto& vehicle = s.sphere("Vehicle", vec3(0), 0.5f, swapped);
        s.body(vehicle.object());
        s.listen(vehicle.object());
        auto& blast = s.sphere("Blast", vec3(1.8f, 0, 0), 0.5f, !swapped, &holder);
        s.steps(2);
        ASSERT_TRUE(s.take().empty()) << c.how;
        c.move(blast.transform());
        s.steps(1);
        EXPECT_EQ(s.take(), Heard{c.heard}) << c.how;
    }
}

TEST(PhysicsContacts, WhoMeetsWhom) {
    // layer matrix, bodies on neither side, kinematic bodies, colliders of one body
    PhysicsScene s;
    // The layer matrix outlives this scene, so it is copied here and put back at the end. The
    // checks in between are EXPECTs, which carry on after a failure; an ASSERT would return early
    // and leave layers 8 and 9 ignoring each other for later tests.
    Layers saved = layers();
    layers().setCollides(8, 9, false);

    auto place = [&](const char* name, vec3 at, int layer, bool trigger, int bodyKind) {
        auto& c = s.sphere(name, at, 0.5f, trigger);
        c.object().setLayer(layer);
        if (bodyKind > 0) s.body(c.object()).isKinematic = bodyKind == 2;
        s.listen(c.object());
        return &c;
    };
    enum { kNone, kDynamic, kKinematic };
    // Each pair overlaps only itself, 10 units from the others.
    place("IgnoredA", vec3(0, 0, 0), 8, false, kDynamic);
    place("IgnoredB", vec3(0.5f, 0, 0), 9, false, kDynamic);
    place("StaticA", vec3(10, 0, 0), 0, true, kNone);
    place("StaticB", vec3(10.5f, 0, 0), 0, false, kNone);
    place("KinA", vec3(20, 0, 0), 0, false, kKinematic);
    place("KinB", vec3(20.5f, 0, 0), 0, false, kNone);
    place("KinTriggerA", vec3(30, 0, 0), 0, false, kKinematic);
    place("KinTriggerB", vec3(30.5f, 0, 0), 0, true, kNone);
    Object& compound = s.object("Compound", vec3(40, 0, 0));
    s.body(compound);
    s.sphere("PartA", vec3(40, 0, 0), 0.5f, false, &compound);
    s.sphere("PartB", vec3(40.5f, 0, 0), 0.5f, true, &compound);
    // Listens at the body's root, which would hear of a contact between the two parts if they made
    // one.
    s.listen(compound);

    s.steps(2);
    EXPECT_EQ(s.take(), (Heard{"KinTriggerA~KinTriggerB", "KinTriggerB~KinTriggerA"}));
    EXPECT_EQ(s.world.find("IgnoredB")->transform().position().x, 0.5f);  // not pushed either
    layers() = saved;
}

TEST(PhysicsContacts, ARestingContactIsOneContact) {
    PhysicsScene s;
    s.box("Ground", vec3(0, -0.5f, 0), vec3(10, 1, 10));
    auto& crate = s.box("Crate", vec3(0, 2, 0), vec3(1));
    s.body(crate.object()).useGravity = true;
    s.listen(crate.object());
    s.steps(200);
    EXPECT_EQ(s.take(), Heard{"Crate#Ground"});
    // The ground's top is at 0, so a crate of edge 1 rests with its centre at 0.5.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 1e-3f);
    EXPECT_NEAR(crate.attachedRigidbody()->velocity().y, 0, 1e-6f);
}

TEST(PhysicsContacts, SameInputsSameEvents) {
    auto run = [] {
        PhysicsScene s;
        for (int i = 0; i < 6; ++i) {
            auto& c = s.sphere("Ball" + std::to_string(i), vec3(float(i) * 0.7f, 3 + i, 0), 0.4f);
            s.body(c.object(), vec3(0.3f * float(i % 3), 0, 0)).useGravity = true;
            s.listen(c.object());
        }
        s.box("Ground", vec3(2, -0.5f, 0), vec3(20, 1, 4));
        s.box("Zone", vec3(2, 1, 0), vec3(3, 0.2f, 4), true);
        s.steps(120);
        std::vector<std::string> out = s.take();
        // Final positions join the events as text with six decimals, so runs that heard the same
        // but ended elsewhere still differ. The eight objects placed above give one entry each,
        // hence the check for more than eight below.
        for (Object* o : s.world.allObjects())
            out.push_back(std::to_string(o->transform().position().x) + "," +
                          std::to_string(o->transform().position().y));
        return out;
    };
    const auto first = run();
    EXPECT_GT(first.size(), 8u);  // some events besides the positions
    EXPECT_EQ(first, run());
}
