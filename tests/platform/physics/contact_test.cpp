/*
 * Runs a table of shape pairs through collide and checks whether they touch, how deep, and along
 * which normal. Each row is tried in both argument orders, since the answer must stay the same
 * apart from the normal, which flips. Depth is the overlap along that normal, and turns negative
 * when a margin admits a pair that is still slightly apart.
 */
#include "platform/physics/contact.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/shape.h"

using namespace tf;

TEST(PhysicsNarrowPhase, DepthAndWayOutForEachPairing) {
    const quat none(1, 0, 0, 0);
    const quat turned = fromEuler(vec3(0, 45, 0));
    // Box sizes below are half extents, so a box of vec3(1) turned by 45 degrees about y reaches 2
    // * diag = 1.414 along x instead of 1.
    const float diag = std::sqrt(0.5f);  // half diagonal of a unit square
    struct Case {
        const char* what;
        Shape a, b;
        // Gap up to which a pair still counts as touching: spheres 0.005 apart pass with 0.01 and
        // report depth -0.005.
        float margin;
        bool touching;
        float depth;
        vec3 normal;  // from b towards a
    };
    // A sphere centred inside a box has to cover the way to the nearest face plus its radius: at z
    // = 0.8 that is 0.2 + 0.5 = 0.7.
    const Case cases[] = {
        {"spheres overlap", Shape::sphere({1.5f, 0, 0}, 1), Shape::sphere({0, 0, 0}, 1), 0, true,
         0.5f, kRight},
        {"spheres apart",
         Shape::sphere({2.1f, 0, 0}, 1),
         Shape::sphere({0, 0, 0}, 1),
         0,
         false,
         0,
         {}},
        {"spheres within margin", Shape::sphere({2.005f, 0, 0}, 1), Shape::sphere({0, 0, 0}, 1),
         0.01f, true, -0.005f, kRight},
        {"sphere on a box face", Shape::sphere({0, 1.4f, 0}, 0.5f),
         Shape::box({0, 0, 0}, none, vec3(1)), 0, true, 0.1f, kUp},
        {"sphere off a box corner",
         Shape::sphere({1.5f, 1.5f, 0}, 0.5f),
         Shape::box({0, 0, 0}, none, vec3(1)),
         0,
         false,
         0,
         {}},
        {"sphere deep in a box leaves by the nearest face", Shape::sphere({0, 0, 0.8f}, 0.5f),
         Shape::box({0, 0, 0}, none, vec3(1)), 0, true, 0.7f, kForward},
        {"capsule lying on a box", Shape::capsule({-3, 1.2f, 0}, {3, 1.2f, 0}, 0.3f),
         Shape::box({0, 0, 0}, none, vec3(1)), 0, true, 0.1f, kUp},
        {"capsule through a box", Shape::capsule({0, -3, 0.9f}, {0, 3, 0.9f}, 0.3f),
         Shape::box({0, 0, 0}, none, vec3(1)), 0, true, 0.4f, kForward},
        {"capsule past a turned box",
         Shape::capsule({diag * 2 + 0.55f, -3, 0}, {diag * 2 + 0.55f, 3, 0}, 0.5f),
         Shape::box({0, 0, 0}, turned, vec3(1)),
         0,
         false,
         0,
         {}},
        {"capsules crossing", Shape::capsule({-2, 0.5f, 0}, {2, 0.5f, 0}, 0.3f),
         Shape::capsule({0, 0, -2}, {0, 0, 2}, 0.3f), 0, true, 0.1f, kUp},
        {"boxes face to face", Shape::box({0, 1.9f, 0}, none, vec3(1)),
         Shape::box({0, 0, 0}, none, vec3(1)), 0, true, 0.1f, kUp},
        {"turned box corner into a face",
         Shape::box({1 + 2 * diag - 0.1f, 0, 0}, turned, vec3(0.5f, 1, 0.5f) * 2.0f),
         Shape::box({0, 0, 0}, none, vec3(1)), 0, true, 0.1f, kRight},
        {"turned box corner short of a face",
         Shape::box({1 + 2 * diag + 0.1f, 0, 0}, turned, vec3(1)),
         Shape::box({0, 0, 0}, none, vec3(1)),
         0,
         false,
         0,
         {}},
    };
    for (const Case& c : cases) {
        for (bool swapped : {false, true}) {
            const auto got = swapped ? collide(c.b, c.a, c.margin) : collide(c.a, c.b, c.margin);
            ASSERT_EQ(got.has_value(), c.touching) << c.what << (swapped ? " (swapped)" : "");
            // An expected miss has no depth or normal to compare; an unexpected one has already
            // ended the test at the ASSERT above.
            if (!got) continue;
            EXPECT_NEAR(got->depth, c.depth, 1e-4f) << c.what;
            const vec3 want = swapped ? -c.normal : c.normal;
            EXPECT_NEAR(glm::distance(got->normal, want), 0, 1e-3f) << c.what;
        }
    }
}
