/*
 * Pins the conventions of the engine's rotation helpers by turning axis vectors with them: the
 * order and signs of Euler angles in degrees, the way back from a quaternion, facing a direction,
 * and blending between two rotations.
 */
#include <gtest/gtest.h>

#include "platform/math/math.h"

using namespace tf;

namespace {
void expectNear(vec3 a, vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Euler, AppliesZThenXThenY) {
    // Roll 90 then heading 90: the right wing (x) first points up (+y) and stays up.
    const quat q = fromEuler({0, 90, 90});
    expectNear(q * kRight, kUp);
    expectNear(q * kForward, kRight);                    // heading 90 turns forward to the right
    expectNear(fromEuler({90, 0, 0}) * kForward, -kUp);  // a positive pitch: nose down
}

TEST(Euler, RoundTripsThroughQuaternions) {
    for (vec3 e : {vec3(10, 20, 30), vec3(350, 0, 5), vec3(0, 270, 0), vec3(45, 135, 300)}) {
        const vec3 back = toEuler(fromEuler(e));
        // The rotations are compared, not the angles, since different angle triples can describe
        // the same rotation.
        const quat a = fromEuler(e), b = fromEuler(back);
        EXPECT_LT(angleBetween(a, b), 0.01f) << e.x << "," << e.y << "," << e.z;
        EXPECT_GE(back.x, 0);
        EXPECT_LT(back.y, 360);
    }
    // Straight down keeps the heading.
    const vec3 down = toEuler(fromEuler({90, 30, 0}));
    EXPECT_NEAR(down.x, 90, 1e-3);
    EXPECT_NEAR(down.y, 30, 1e-2);
}

TEST(LookRotation, FacesTheDirectionAndHandlesZeroAndUp) {
    expectNear(lookRotation({1, 0, 0}) * kForward, {1, 0, 0});
    expectNear(lookRotation({1, 0, 0}) * kUp, kUp);
    const quat none = lookRotation({0, 0, 0});
    EXPECT_EQ(none, quat(1, 0, 0, 0));
    // Looking along the up axis leaves the roll open, so the check covers just the forward
    // direction.
    expectNear(lookRotation({0, 5, 0}) * kForward, kUp);
}

TEST(Interpolation, SlerpAndNlerpTakeTheShortArc) {
    const quat a = fromEuler({0, 10, 0}), b = fromEuler({0, 350, 0});
    // From 10 to 350 the short way is 20 degrees through 0; the long way would be at 180 half way.
    EXPECT_NEAR(toEuler(slerp(a, b, 0.5f)).y, 0, 1e-3);
    EXPECT_LT(angleBetween(nlerp(a, b, 0.5f), quat(1, 0, 0, 0)), 1e-3f);
    EXPECT_LT(angleBetween(slerp(a, b, 2.0f), b), 1e-3f) << "t is clamped";
}
