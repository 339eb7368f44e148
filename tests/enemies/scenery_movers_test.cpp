// Scenery movers: spinners turn their parts by rate × sense, a switched-off spinner holds its
// parts still, the fast spinner, the forward mover and the drifter move by their fixed rates,
// and a respawning prop comes back inside its area whenever it touches its chosen collider.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "enemies/move_cam.h"
#include "enemies/move_forward.h"
#include "enemies/respawn_controller.h"
#include "enemies/rotate_animation.h"
#include "enemies/rotate_self.h"
#include "game_types.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "platform/physics/collider.h"
#include "support/fields.h"
#include "support/frame_stepper.h"

namespace tf {
namespace {

struct MoversWorld : test::FrameStepper {
    World w;
    bool loaded = false;

    MoversWorld() : FrameStepper(w) {
        registerEngineComponents();
        registerGameComponents();
        installEngineSystems(w);
        w.log().setQuiet(true);
        std::string error;
        EXPECT_TRUE(layers().load(TF_SOURCE_DIR "/assets/layers.json", error)) << error;
        loaded = loadScene(w, TF_FIXTURES "/movers_scene.json", 1, error);
        EXPECT_TRUE(loaded) << error;
    }
    Transform& at(const char* path) { return w.find(path)->transform(); }
    template <class T>
    T& get(const char* path) {
        return *w.find(path)->getComponent<T>();
    }
};

using test::Seen;
using test::seen;

// Scenes set the movers by these names; the defaults are the values at construction.
TEST(SceneryMovers, RegisterTheirFieldsInOrderWithTheirDefaults) {
    RotateAnimation spin;
    RotateSelf self;
    MoveForward forward;
    MoveCam drift;
    RespawnController respawn;
    const Seen a = seen(spin), b = seen(self), c = seen(forward), d = seen(drift),
               e = seen(respawn);
    EXPECT_EQ(a.names,
              (std::vector<std::string>{"pub objects", "pub time", "pub direction", "priv sign"}));
    EXPECT_TRUE(b.names.empty());
    EXPECT_EQ(c.names, (std::vector<std::string>{"pub speed"}));
    EXPECT_EQ(d.names, (std::vector<std::string>{"pub speed"}));
    EXPECT_EQ(e.names, (std::vector<std::string>{"pub StartingMinHeight", "pub StartingMaxHeight",
                                                 "pub StartingRange", "pub RespawnCollider"}));
    EXPECT_EQ(a.at<float>("time"), 100);
    EXPECT_EQ(a.at<Direction>("direction"), Direction::Right);
    EXPECT_EQ(a.at<int32_t>("sign"), 1);
    EXPECT_EQ(static_cast<int>(Direction::Left), 0);
    EXPECT_EQ(static_cast<int>(Direction::Right), 1);
    EXPECT_EQ(c.at<float>("speed"), 10);
    EXPECT_EQ(d.at<vec3>("speed"), vec3(0, 0, 0.2f));
    EXPECT_EQ(e.at<float>("StartingMinHeight"), 20);
    EXPECT_EQ(e.at<float>("StartingMaxHeight"), 40);
    EXPECT_EQ(e.at<Rect>("StartingRange"), (Rect{-5, -5, 10, 10}));
    EXPECT_EQ(respawn.RespawnCollider.get(), nullptr);
}

// How far `q` is turned about the up axis from `from`, in degrees in (-180, 180].
float yawFrom(quat from, quat q) {
    const vec3 a = from * kForward, b = q * kForward;
    return glm::degrees(std::atan2(glm::cross(a, b).y, glm::dot(a, b)));
}

// One second of spinning at 100 degrees per second: Left turns backwards, and so does a
// negative rate with Right; a missing part in the list is passed over.
TEST(SceneryMovers, SpinnersTurnTheirPartsByRateAndSense) {
    MoversWorld world;
    ASSERT_TRUE(world.loaded);
    struct Case {
        const char* part;
        float degrees;
    };
    const Case cases[] = {{"RadarLeft/Dish", -100},
                          {"RadarLeft/Rotor", -100},
                          {"RadarBackwards/Dish", -100},
                          {"RadarRight/Dish", 100},
                          {"Propeller", 1000}};
    quat before[std::size(cases)];
    for (size_t i = 0; i < std::size(cases); ++i)
        before[i] = world.at(cases[i].part).localRotation();
    world.frames(30);  // half a second keeps every turn inside (-180, 180]
    for (size_t i = 0; i < std::size(cases); ++i) {
        const float expected = std::remainder(cases[i].degrees / 2, 360.f);
        EXPECT_NEAR(yawFrom(before[i], world.at(cases[i].part).localRotation()), expected, 0.5f)
            << cases[i].part;
    }
    // The dish keeps its own starting angle: the spin is about its own axis, from where it was.
    EXPECT_NEAR(yawFrom(quat(1, 0, 0, 0), world.at("RadarLeft/Dish").localRotation()), 30 - 50,
                0.5f);
}

// A spinner switched off, as a waiting flier does, leaves its parts where they are; switched
// back on it goes on from there. Turned from Left to Right it follows its new sense.
TEST(SceneryMovers, SwitchedOffSpinnerHoldsAndTurnedSpinnerFollowsItsSense) {
    MoversWorld world;
    ASSERT_TRUE(world.loaded);
    auto& spinner = world.get<RotateAnimation>("RadarLeft");
    spinner.setEnabled(false);
    const quat held = world.at("RadarLeft/Dish").localRotation();
    world.frames(30);
    EXPECT_EQ(world.at("RadarLeft/Dish").localRotation(), held);

    spinner.setEnabled(true);
    world.frames(30);
    EXPECT_NEAR(yawFrom(held, world.at("RadarLeft/Dish").localRotation()), -50, 0.5f);

    spinner.direction = Direction::Right;
    const quat turned = world.at("RadarLeft/Dish").localRotation();
    world.frames(30);
    EXPECT_NEAR(yawFrom(turned, world.at("RadarLeft/Dish").localRotation()), 50, 0.5f);
}

// The forward mover goes along its own forward axis (turned 90 degrees: +x), the drifter by its
// world velocity; a broken rate leaves each where it is.
TEST(SceneryMovers, MoversGoByTheirRatesAndStayPutOnBrokenOnes) {
    MoversWorld world;
    ASSERT_TRUE(world.loaded);
    const vec3 truck = world.at("Truck").position(), cloud = world.at("Cloud").position();
    world.frames(60);
    const vec3 moved = world.at("Truck").position() - truck;
    EXPECT_NEAR(moved.x, 10, 1e-2);
    EXPECT_NEAR(std::abs(moved.y) + std::abs(moved.z), 0, 1e-3);
    const vec3 drifted = world.at("Cloud").position() - cloud;
    EXPECT_NEAR(drifted.z, 0.2f, 1e-4);
    EXPECT_NEAR(drifted.x, 0, 1e-6);

    world.get<MoveForward>("Truck").speed = NAN;
    world.get<MoveCam>("Cloud").speed = vec3(INFINITY, 0, 0);
    const vec3 truckHeld = world.at("Truck").position(), cloudHeld = world.at("Cloud").position();
    world.frames(5);
    EXPECT_EQ(world.at("Truck").position(), truckHeld);
    EXPECT_EQ(world.at("Cloud").position(), cloudHeld);
}

// Every respawn lands inside the area: x and z from the range, y from the heights (one height
// when both are equal). Only the chosen collider sends the prop back.
TEST(SceneryMovers, RespawnsLandInsideTheirAreaOnlyOnTheChosenCollider) {
    MoversWorld world;
    ASSERT_TRUE(world.loaded);
    world.frames(1);
    struct Case {
        const char* prop;
        float xMin, xMax, yMin, yMax, zMin, zMax;
    };
    const Case cases[] = {{"Crate", -5, 5, 20, 40, -5, 5}, {"FlatCrate", 90, 94, 25, 25, 110, 112}};
    Collider& floor = world.get<Collider>("Floor");
    Collider& wall = world.get<Collider>("Wall");
    for (const Case& c : cases) {
        auto& respawn = world.get<RespawnController>(c.prop);
        Transform& t = world.at(c.prop);
        vec3 low(1e9f), high(-1e9f);
        for (int i = 0; i < 300; ++i) {
            // The first frame placed it already; each touch of the floor draws a new place.
            const vec3 p = t.position();
            low = glm::min(low, p);
            high = glm::max(high, p);
            respawn.onCollisionEnter(floor);
        }
        EXPECT_GE(low.x, c.xMin) << c.prop;
        EXPECT_LE(high.x, c.xMax) << c.prop;
        EXPECT_GE(low.y, c.yMin) << c.prop;
        EXPECT_LE(high.y, c.yMax) << c.prop;
        EXPECT_GE(low.z, c.zMin) << c.prop;
        EXPECT_LE(high.z, c.zMax) << c.prop;
        // Spread over the area, not stuck at one corner.
        EXPECT_GT(high.x - low.x, 0.8f * (c.xMax - c.xMin)) << c.prop;

        const vec3 kept = t.position();
        respawn.onCollisionEnter(wall);
        EXPECT_EQ(t.position(), kept) << c.prop;
    }
}

// A respawn draws x, then the height, then z, from the world's generator: one seed gives the
// same places on every host, and a reordering would move every prop of every level.
TEST(SceneryMovers, ARespawnDrawsXThenHeightThenZ) {
    MoversWorld world;
    ASSERT_TRUE(world.loaded);
    world.frames(1);
    auto& respawn = world.get<RespawnController>("Crate");
    Random expected = world.w.random();  // the generator as the respawn finds it
    respawn.onCollisionEnter(world.get<Collider>("Floor"));
    const float x = expected.range(-5.0f, 5.0f);
    const float y = expected.range(20.0f, 40.0f);
    const float z = expected.range(-5.0f, 5.0f);
    EXPECT_EQ(world.at("Crate").position(), vec3(x, y, z));
}

// The falling crate is dropped in at the start and sent back up by its real touch of the floor.
TEST(SceneryMovers, FallingPropComesBackOnTouchingTheFloor) {
    MoversWorld world;
    ASSERT_TRUE(world.loaded);
    world.frames(1);
    Transform& crate = world.at("Crate");
    EXPECT_LE(crate.position().y, 40.f);
    EXPECT_GE(crate.position().y, 19.f);
    float lowest = 1e9f;
    int respawns = 0;
    float last = crate.position().y;
    for (int i = 0; i < 60 * 8; ++i) {
        world.frames(1);
        const float y = crate.position().y;
        lowest = std::min(lowest, y);
        if (y > last + 5) ++respawns;
        last = y;
    }
    EXPECT_LT(lowest, 2.f);
    EXPECT_GE(respawns, 2);
}

}  // namespace
}  // namespace tf
