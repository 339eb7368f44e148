#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/physics/physics_world.h"

using namespace tf;
using tf::test::PhysicsScene;

namespace {
constexpr float kStep = Clock::kFixedStep;
}

TEST(PhysicsBodies, AForceActsForOneStepWithoutDragThenDragSlowsIt) {
    // A star pickup: mass 2, drag 1, pushed once by (100, 0, 50).
    PhysicsScene s;
    Object& star = s.object("Star", vec3(0));
    auto& body = s.body(star, vec3(0), 2);
    body.drag = 1;
    body.addForce(vec3(60, 0, 30));
    body.addForce(vec3(40, 0, 20));  // forces of one step add up
    vec3 expected = vec3(100, 0, 50) * kStep / 2.0f;
    vec3 where(0);
    for (int step = 1; step <= 4; ++step) {
        s.steps(1);
        where += expected * kStep;
        EXPECT_NEAR(body.velocity().x, expected.x, 1e-5f) << step;
        EXPECT_NEAR(body.velocity().z, expected.z, 1e-5f) << step;
        EXPECT_NEAR(star.transform().position().x, where.x, 1e-5f) << step;
        expected /= 1 + 1 * kStep;
    }
}

TEST(PhysicsBodies, GravityAndDragPerStep) {
    struct Case {
        bool gravity;
        float drag;
    };
    for (auto c : {Case{true, 0}, Case{true, 2}, Case{false, 2}}) {
        PhysicsScene s;
        auto& body = s.body(s.object("Bomb", vec3(0)), vec3(3, 0, 0));
        body.useGravity = c.gravity;
        body.drag = c.drag;
        vec3 v(3, 0, 0);
        for (int i = 0; i < 5; ++i) {
            if (c.gravity) v += PhysicsWorld::kDefaultGravity * kStep;
            v /= 1 + c.drag * kStep;
        }
        s.steps(5);
        EXPECT_NEAR(body.velocity().x, v.x, 1e-5f) << c.gravity << c.drag;
        EXPECT_NEAR(body.velocity().y, v.y, 1e-5f) << c.gravity << c.drag;
    }
}

TEST(PhysicsBodies, KinematicBodiesIgnoreForcesAndVelocityButPushOthers) {
    PhysicsScene s;
    auto& blade = s.box("Blade", vec3(0), vec3(1));
    auto& kin = s.body(blade.object(), vec3(5, 0, 0));
    kin.isKinematic = true;
    kin.useGravity = true;
    kin.addForce(vec3(1000, 0, 0));
    auto& ball = s.sphere("Ball", vec3(1.2f, 0, 0), 0.5f);
    s.body(ball.object());
    s.steps(3);
    EXPECT_EQ(blade.transform().position(), vec3(0));
    EXPECT_NEAR(ball.transform().position().x, 1.2f, 1e-6f);  // not touching yet

    blade.transform().setPosition(vec3(0.5f, 0, 0));  // moved by code into the ball
    s.steps(1);
    EXPECT_EQ(blade.transform().position(), vec3(0.5f, 0, 0));
    EXPECT_NEAR(ball.transform().position().x, 1.5f, 1e-4f);
}

TEST(PhysicsBodies, ALightBodyStaysOutOfTheWallsOfAHeavyMovingBody) {
    // The camera carries its bound walls on children and moves at the scroll speed; the
    // vehicle presses against the bottom wall and the top wall in turn.
    PhysicsScene s;
    Object& camera = s.object("Camera", vec3(0, 10, 0));
    auto& cam = s.body(camera, vec3(0, 0, 0.2f), 1'000'000);
    cam.freezeRotation = true;
    s.box("BottomBound", vec3(0, 0, -5), vec3(20, 4, 1), false, &camera);
    s.box("TopBound", vec3(0, 0, 5), vec3(20, 4, 1), false, &camera);
    auto& hull = s.sphere("Vehicle", vec3(0, 0, 0), 0.5f);
    auto& vehicle = s.body(hull.object());

    for (float push : {-30.0f, 30.0f}) {
        for (int i = 0; i < 100; ++i) {
            // Steered every step towards a wall, as touch steering does.
            vehicle.setVelocity(vec3(0, 0, push));
            cam.setVelocity(vec3(0, 0, 0.2f));
            s.steps(1);
            const float camZ = camera.transform().position().z;
            const float z = hull.transform().position().z - camZ;
            EXPECT_GE(z, -5 + 0.5f + 0.5f - 1e-3f);
            EXPECT_LE(z, 5 - 0.5f - 0.5f + 1e-3f);
        }
    }
    // The walls give way by a millionth of the vehicle's push at most: the camera keeps its
    // scroll.
    EXPECT_NEAR(camera.transform().position().z, 200 * 0.2f * kStep, 1e-3f);
    EXPECT_NEAR(camera.transform().position().y, 10, 1e-6f);
}

TEST(PhysicsBodies, PushesShareInInverseProportionToMass) {
    PhysicsScene s;
    auto& light = s.sphere("Light", vec3(-0.4f, 0, 0), 0.5f);
    auto& heavy = s.sphere("Heavy", vec3(0.4f, 0, 0), 0.5f);
    s.body(light.object(), vec3(0), 1);
    s.body(heavy.object(), vec3(0), 3);
    s.steps(1);
    // 0.2 of overlap: the light one takes three quarters of it.
    EXPECT_NEAR(light.transform().position().x, -0.55f, 1e-4f);
    EXPECT_NEAR(heavy.transform().position().x, 0.45f, 1e-4f);
}

TEST(PhysicsBodies, FrozenRotationStopsTurningButNotRotationMoves) {
    struct Case {
        bool frozen;
        float turned;  // degrees about y after 10 steps of 90 °/s
    };
    for (auto c : {Case{false, 18}, Case{true, 0}}) {
        PhysicsScene s;
        Object& plane = s.object("Plane", vec3(0));
        auto& body = s.body(plane);
        body.freezeRotation = c.frozen;
        body.setAngularVelocity(vec3(0, 90, 0));
        body.angularDrag = 0;
        s.steps(10);
        EXPECT_NEAR(angleBetween(plane.transform().rotation(), quat(1, 0, 0, 0)), c.turned, 1e-3f);

        const quat bank = fromEuler(vec3(0, 0, -20));
        body.moveRotation(bank);
        EXPECT_NEAR(angleBetween(plane.transform().rotation(), quat(1, 0, 0, 0)), c.turned, 1e-3f)
            << "a rotation move waits for the step";
        body.setAngularVelocity(vec3(0));
        s.steps(1);
        EXPECT_NEAR(std::abs(glm::dot(plane.transform().rotation(), bank)), 1, 1e-6f);
    }
}

TEST(PhysicsBodies, ARestingBodyKeepsStillUntilItsVelocityIsSet) {
    PhysicsScene s;
    Object& bomb = s.object("Bomb", vec3(0, 5, 0));
    auto& body = s.body(bomb, vec3(1, 0, 0));
    body.useGravity = true;
    s.steps(2);
    body.sleep();
    const vec3 at = bomb.transform().position();
    s.steps(10);
    EXPECT_EQ(bomb.transform().position(), at);
    EXPECT_EQ(body.velocity(), vec3(0));
    body.setVelocity(vec3(0, 1, 0));
    s.steps(1);
    EXPECT_NEAR(bomb.transform().position().y, at.y + (1 - 9.81f * kStep) * kStep, 1e-5f);
}

TEST(PhysicsBodies, ABodyAddedAtRunTimeCarriesTheCollidersBelowIt) {
    PhysicsScene s;
    Object& camera = s.object("Camera", vec3(0));
    auto& wall = s.box("TopBound", vec3(0, 0, 5), vec3(4, 1, 1), false, &camera);
    EXPECT_EQ(wall.attachedRigidbody(), nullptr);
    s.steps(1);
    auto& body = s.body(camera, vec3(0, 0, 10));
    EXPECT_EQ(wall.attachedRigidbody(), &body);
    s.steps(5);
    EXPECT_NEAR(camera.transform().position().z, 1, 1e-5f);
    // Queries see the wall where the body took it, without waiting for another step.
    auto hit = s.physics.raycast(vec3(0, 0, 0), kForward);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5.5f, 1e-4f);

    camera.transform().setPosition(vec3(0, 0, 20));  // setting the pose moves the body
    hit = s.physics.raycast(vec3(0, 0, 0), kForward);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 24.5f, 1e-4f);

    // Without the body the wall is static again: it stays where it is.
    body.removeSelf();
    EXPECT_EQ(wall.attachedRigidbody(), nullptr);
    s.steps(5);
    EXPECT_NEAR(s.physics.raycast(vec3(0), kForward)->distance, 24.5f, 1e-4f);
}

TEST(PhysicsBodies, InterpolationBlendsOnlyBetweenTheLastTwoSteps) {
    PhysicsScene s;
    Object& o = s.object("Aircraft", vec3(0));
    auto& body = s.body(o, vec3(10, 0, 0));
    body.interpolate = true;
    s.steps(2);
    EXPECT_NEAR(body.interpolatedPosition(0.5f).x, 0.3f, 1e-5f);
    EXPECT_NEAR(o.transform().position().x, 0.4f, 1e-5f);  // the transform holds the step
    o.transform().setPosition(vec3(7, 0, 0));
    EXPECT_EQ(body.interpolatedPosition(0.5f), vec3(7, 0, 0));
}
