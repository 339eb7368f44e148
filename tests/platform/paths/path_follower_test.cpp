/*
 * Checks how followers travel along a path as the world's frames pass. PathScene builds the world,
 * the system that moves the followers, and a short path; a test sets a follower's fields, runs
 * whole frames, then reads the object's position and the started and finished state. Setting
 * started begins a move, and it is cleared again when the move ends. Expected positions are speed
 * times elapsed game time, so one second at speed 2 gives x = 2.
 */
#include "platform/paths/path_follower.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "platform/paths/path.h"
#include "platform/paths/path_followers.h"

namespace tf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A world with the follower system, a straight path of 10 units along +x from the origin and
// one follower at speed 2 that has not started.
struct PathScene {
    World w;
    Object* pathObject;
    Ref<Object> pathRef;  // for followers added after the path may be gone
    // Kept across later addFollower calls, so a component must hold its address while others are
    // added.
    PathFollower* follower;

    PathScene() {
        registerEngineComponents();  // before any addComponent, so scenes know the names
        w.addSystem<PathFollowers>();
        pathObject = &w.createObject("Path");
        pathObject->addComponent<Path>();
        // Has to be set before the first addFollower below, which hands it to the follower.
        pathRef = pathObject;
        // Stays at the origin and so is the path's first point.
        w.createObject("A", pathObject);
        w.createObject("B", pathObject).transform().setPosition({10, 0, 0});
        follower = &addFollower("Flier", 2);
    }
    PathFollower& addFollower(std::string name, float speed) {
        PathFollower& f = w.createObject(std::move(name)).addComponent<PathFollower>();
        f.path = pathRef;
        f.speed = speed;
        return f;
    }
    // Rounds to whole frames, as the quotient may land just under a whole number: 4.9 s is 294
    // frames, and cutting off could make it 293.
    void run(float seconds) {
        for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) w.frame(kFrame);
    }
    vec3 at(const PathFollower& f) const { return f.object().transform().position(); }
};

TEST(PathFollower, MovesInUnitsPerSecondOfGameTimeFacingTheWay) {
    PathScene s;
    s.run(1);
    EXPECT_EQ(s.at(*s.follower), vec3(0)) << "moves only once started";
    s.follower->started = true;
    s.run(1);
    EXPECT_NEAR(s.at(*s.follower).x, 2, 1e-3);
    EXPECT_NEAR(glm::length(s.follower->object().transform().forward() - kRight), 0, 1e-4);
    s.w.clock().setTimeScale(0);
    s.run(1);
    EXPECT_NEAR(s.at(*s.follower).x, 2, 1e-3) << "stands still at time scale 0";
    s.w.clock().setTimeScale(0.5f);
    // Two seconds at half scale are one second of game time: 2 more units, from 2 to 4.
    s.run(2);
    EXPECT_NEAR(s.at(*s.follower).x, 4, 1e-3);
}

TEST(PathFollower, StopsAtTheEndClearingStartedAndSettingFinished) {
    PathScene s;
    s.follower->started = true;
    // At speed 2 this is 9.8 of 10 units; the next 0.2 s would make 10.2, so the end falls inside
    // it.
    s.run(4.9f);
    EXPECT_TRUE(s.follower->started);
    EXPECT_FALSE(s.follower->isFinished());
    s.run(0.2f);
    EXPECT_FALSE(s.follower->started);
    EXPECT_TRUE(s.follower->isFinished());
    EXPECT_NEAR(glm::length(s.at(*s.follower) - vec3(10, 0, 0)), 0, 1e-4);
    s.run(1);
    EXPECT_NEAR(s.at(*s.follower).x, 10, 1e-4) << "stays at the end";

    // Started again after the end: over from the start.
    s.follower->started = true;
    s.run(1);
    EXPECT_NEAR(s.at(*s.follower).x, 2, 1e-3);
    EXPECT_FALSE(s.follower->isFinished());
}

TEST(PathFollower, LoopWrapsAroundAndNeverFinishes) {
    PathScene s;
    s.follower->loop = true;
    s.follower->started = true;
    // 12 units on a path of 10: one whole round and 2 units into the next.
    s.run(6);
    EXPECT_TRUE(s.follower->started);
    EXPECT_NEAR(s.at(*s.follower).x, 2, 1e-2);
}

TEST(PathFollower, KeepsFollowingAHiddenPath) {
    PathScene s;
    s.pathObject->setActive(false);
    s.follower->started = true;
    s.run(1);
    EXPECT_NEAR(s.at(*s.follower).x, 2, 1e-3);
}

TEST(PathFollower, StopsWhereItIsWhenItsPathIsRemoved) {
    PathScene s;
    s.w.log().setQuiet(true);
    s.follower->started = true;
    s.run(1);
    s.w.remove(*s.pathObject);
    s.run(1);
    EXPECT_NEAR(s.at(*s.follower).x, 2, 1e-3);
    EXPECT_FALSE(s.follower->started);
    // Finished means the move is over, not that the end was reached: the follower stands at 2 of
    // 10.
    EXPECT_TRUE(s.follower->isFinished());

    // An object without a Path ends the move the same way.
    PathFollower& other = s.addFollower("Lost", 2);
    other.path = &s.w.createObject("Not a path");
    other.started = true;
    s.run(0.5f);
    EXPECT_FALSE(other.started);
    EXPECT_EQ(s.at(other), vec3(0));
}

TEST(PathFollower, FollowersSharingAPathKeepTheirOwnPlaces) {
    PathScene s;
    PathFollower& fast = s.addFollower("Fast", 5);
    s.follower->started = true;
    fast.started = true;
    s.run(1);
    EXPECT_NEAR(s.at(*s.follower).x, 2, 1e-3);
    EXPECT_NEAR(s.at(fast).x, 5, 1e-3);
    // 2.1 s in all: the fast one would be at 10.5 and has ended, the slow one is at 4.2.
    s.run(1.1f);
    EXPECT_TRUE(fast.isFinished());
    EXPECT_TRUE(s.follower->started);
    EXPECT_NEAR(s.at(*s.follower).x, 4.2f, 1e-2);
}

TEST(PathFollower, SwitchedOffOrRemovedItNoLongerMoves) {
    PathScene s;
    PathFollower& other = s.addFollower("Other", 2);
    // Taken before removeSelf, so the position can still be read once the component is gone.
    Object& otherObject = other.object();
    s.follower->started = true;
    other.started = true;
    s.run(1);
    s.follower->setEnabled(false);
    other.removeSelf();
    s.run(1);
    EXPECT_NEAR(s.at(*s.follower).x, 2, 1e-3);
    EXPECT_NEAR(otherObject.transform().position().x, 2, 1e-3);
    // Switched back on, it carries on from where it was.
    s.follower->setEnabled(true);
    s.run(1);
    EXPECT_NEAR(s.at(*s.follower).x, 4, 1e-3);
}

TEST(PathFollower, NonsenseSpeedsHoldItStill) {
    for (float speed : {-3.0f, 0.0f, std::nanf("")}) {
        PathScene s;
        s.follower->speed = speed;
        s.follower->started = true;
        s.run(1);
        EXPECT_EQ(s.at(*s.follower), vec3(0)) << speed;
        // Standing still does not end the move: started stays set, unlike at the end of the path.
        EXPECT_TRUE(s.follower->started) << speed;
    }
}

TEST(PathFollower, SceneFliersShareAHiddenPath) {
    registerEngineComponents();
    World w;
    w.addSystem<PathFollowers>();
    std::string error;
    ASSERT_TRUE(loadScene(w, std::string(TF_FIXTURES) + "/paths/shared_path.json", 1, error))
        << error;
    // Two seconds of game time, the moment the z values below hold for.
    for (int i = 0; i < 120; ++i) w.frame(kFrame);
    struct Case {
        const char* name;
        float z;
        bool started;
    };
    for (auto c : {Case{"Fliers/Leader", 8, true}, Case{"Fliers/Wingman", 16, true},
                   Case{"Fliers/Late", 0, false}}) {
        Object* o = w.find(c.name);
        ASSERT_NE(o, nullptr) << c.name;
        EXPECT_NEAR(o->transform().position().z, c.z, 1e-2) << c.name;
        EXPECT_EQ(o->getComponent<PathFollower>()->started, c.started) << c.name;
    }
    EXPECT_NEAR(w.find("Fliers/Leader")->transform().position().y, 5, 1e-3);
}

}  // namespace
}  // namespace tf
