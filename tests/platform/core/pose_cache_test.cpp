// World poses are kept between changes: after any change up the chain, or a new parent, the
// kept pose must be the one a fresh walk of the chain gives, bit for bit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace tf {
namespace {

// The world matrix walked afresh from the local matrices, root first.
mat4 walked(const Object& o) {
    return o.parent() ? walked(*o.parent()) * o.transform().localMatrix()
                      : o.transform().localMatrix();
}

struct Chain {
    World world;
    Object& root = world.createObject("Root");
    Object& mid = world.createObject("Mid", &root);
    Object& leaf = world.createObject("Leaf", &mid);
    Object& other = world.createObject("Other");

    Chain() {
        root.transform().setPosition({1, 0, 0});
        mid.transform().setLocalPosition({0, 2, 0});
        mid.transform().setLocalEulerAngles({0, 30, 0});
        leaf.transform().setLocalPosition({0, 0, 3});
        other.transform().setPosition({-5, 1, 0});
        other.transform().setLocalEulerAngles({10, 0, 20});
    }
};

TEST(PoseCache, KeptPoseIsTheWalkedPoseAfterEveryKindOfChange) {
    struct Case {
        const char* what;
        std::function<void(Chain&)> change;
        bool poseStays;  // the leaf stays where it is in the world
    };
    const Case cases[] = {
        {"the root moves",
         [](Chain& c) {
             c.root.transform().setPosition({4, 0, -1});
         },
         false},
        {"the middle turns",
         [](Chain& c) {
             c.mid.transform().setLocalEulerAngles({0, 75, 0});
         },
         false},
        {"the root grows",
         [](Chain& c) {
             c.root.transform().setLocalScale({2, 1, 3});
         },
         false},
        {"the leaf moves itself",
         [](Chain& c) {
             c.leaf.transform().translate({0, 1, 0});
         },
         false},
        {"the middle goes under another, local pose kept",
         [](Chain& c) { c.mid.setParent(&c.other, false); }, false},
        {"the middle goes under another, world pose kept",
         [](Chain& c) { c.mid.setParent(&c.other, true); }, true},
        {"the middle becomes a root, local pose kept",
         [](Chain& c) { c.mid.setParent(nullptr, false); }, false},
        {"an unrelated object moves",
         [](Chain& c) {
             c.other.transform().setPosition({9, 9, 9});
         },
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Chain c;
        // Read first, so that a pose that missed the change would be the stale one.
        const mat4 before = c.leaf.transform().localToWorld();
        const uint64_t version = c.leaf.transform().worldVersion();
        (void)c.leaf.transform().rotation();
        (void)c.leaf.transform().position();
        k.change(c);
        const Transform& t = c.leaf.transform();
        EXPECT_EQ(t.localToWorld(), walked(c.leaf));
        EXPECT_EQ(t.position(), vec3(walked(*c.leaf.parent()) * vec4(t.localPosition(), 1)));
        EXPECT_EQ(t.worldToLocal(), glm::inverse(walked(c.leaf)));
        // The kept world rotation is the product up the chain, normalised at each link.
        quat q = t.localRotation();
        for (const Object* o = c.leaf.parent(); o; o = o->parent())
            q = glm::normalize(o->transform().localRotation() * q);
        EXPECT_NEAR(glm::dot(t.rotation(), q), 1.0f, 1e-6f);
        // Only a change elsewhere keeps the version: a cache of the leaf's box stays valid.
        EXPECT_EQ(t.worldVersion() == version, std::string(k.what) == "an unrelated object moves");
        if (k.poseStays) {
            for (int col = 0; col < 4; ++col)
                for (int row = 0; row < 4; ++row)
                    EXPECT_NEAR(t.localToWorld()[col][row], before[col][row], 1e-5f);
        }
    }
}

TEST(PoseCache, ARemovedChildStillFollowsItsParentUntilItIsFreed) {
    Chain c;
    (void)c.leaf.transform().position();
    c.world.remove(c.mid);
    // Gone from the parent's children, the removed object still hangs from its parent's pose
    // for the rest of the frame, as every pose did before poses were kept.
    c.root.transform().setPosition({7, 0, 0});
    EXPECT_EQ(c.leaf.transform().localToWorld(), walked(c.leaf));
    EXPECT_EQ(c.leaf.transform().position(),
              vec3(walked(c.mid) * vec4(c.leaf.transform().localPosition(), 1)));
    EXPECT_NE(c.leaf.transform().worldVersion(), c.leaf.transform().worldVersion());
    c.world.endFrame();
}

TEST(PoseCache, ACopyUnderAParentStandsAtItsNewPlace) {
    Chain c;
    (void)c.leaf.transform().position();
    Object* copy = c.world.instantiate(c.mid, {0, 0, 5}, quat{1, 0, 0, 0}, &c.other);
    ASSERT_NE(copy, nullptr);
    Object* leafCopy = copy->findChild("Leaf");
    ASSERT_NE(leafCopy, nullptr);
    EXPECT_EQ(leafCopy->transform().localToWorld(), walked(*leafCopy));
    EXPECT_NEAR(glm::distance(copy->transform().position(), vec3(0, 0, 5)), 0.0f, 1e-5f);
    c.other.transform().setPosition({0, -3, 0});
    EXPECT_EQ(leafCopy->transform().localToWorld(), walked(*leafCopy));
}

}  // namespace
}  // namespace tf
