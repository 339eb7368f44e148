// A transform keeps its local matrix between changes: every kind of change must show in the
// next world pose, of the object and of its children.
#include "platform/core/transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace tf {
namespace {

mat4 expected(vec3 p, quat q, vec3 s) {
    return glm::scale(glm::translate(mat4(1), p) * glm::mat4_cast(q), s);
}

void expectNear(const mat4& a, const mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-5f) << c << "," << r;
}

TEST(Transform, EveryChangeShowsInTheNextPoseOfTheObjectAndItsChildren) {
    World world;
    Object& parent = world.createObject("Parent");
    Object& child = world.createObject("Child", &parent);
    child.transform().setLocalPosition({0, 0, 2});
    Transform& t = parent.transform();

    vec3 p{0}, s{1};
    quat q{1, 0, 0, 0};
    // Read the pose between changes, so that a kept matrix would go stale if a change missed it.
    struct Change {
        const char* what;
        void (*apply)(Transform&, vec3&, quat&, vec3&);
    };
    const Change changes[] = {
        {"local position",
         [](Transform& tr, vec3& p, quat&, vec3&) {
             tr.setLocalPosition(p = {1, 2, 3});
         }},
        {"local rotation",
         [](Transform& tr, vec3&, quat& q, vec3&) {
             tr.setLocalRotation(q = angleAxis(90.0f, vec3{0, 1, 0}));
         }},
        {"local scale",
         [](Transform& tr, vec3&, quat&, vec3& s) {
             tr.setLocalScale(s = {2, 2, 2});
         }},
        {"world position",
         [](Transform& tr, vec3& p, quat&, vec3&) {
             tr.setPosition(p = {-4, 0, 1});
         }},
        {"world rotation",
         [](Transform& tr, vec3&, quat& q, vec3&) {
             tr.setRotation(q = angleAxis(30.0f, vec3{1, 0, 0}));
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        (void)t.localToWorld();
        (void)child.transform().position();
        c.apply(t, p, q, s);
        expectNear(t.localMatrix(), expected(p, q, s));
        expectNear(t.localToWorld(), expected(p, q, s));
        const vec3 want = vec3(expected(p, q, s) * vec4(0, 0, 2, 1));
        const vec3 got = child.transform().position();
        EXPECT_NEAR(glm::distance(got, want), 0.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

// Setting both at once is the same as setting the position and then the rotation, bit for
// bit, under a parent that is moved, turned and stretched, and stamps the subtree anew.
TEST(Transform, PositionAndRotationTogetherMatchOneAfterTheOther) {
    World world;
    Object& parent = world.createObject("Parent");
    parent.transform().setPosition({1, -2, 3});
    parent.transform().setLocalEulerAngles({10, 40, -25});
    parent.transform().setLocalScale({2, 0.5f, 1.5f});
    Object& both = world.createObject("Both", &parent);
    Object& apart = world.createObject("Apart", &parent);
    Object& below = world.createObject("Below", &both);
    const vec3 p{4, 5, -6};
    const quat q = fromEuler({33, -70, 12});
    (void)below.transform().localToWorld();
    const uint64_t seen = below.transform().worldVersion();
    both.transform().setPositionAndRotation(p, q);
    apart.transform().setPosition(p);
    apart.transform().setRotation(q);
    EXPECT_EQ(both.transform().localPosition(), apart.transform().localPosition());
    EXPECT_EQ(both.transform().localRotation(), apart.transform().localRotation());
    EXPECT_EQ(both.transform().localToWorld(), apart.transform().localToWorld());
    EXPECT_NE(below.transform().worldVersion(), seen);
}

}  // namespace
}  // namespace tf
