// Ground vehicle steering on a small fixture (a two-turret tank seen from straight above): the
// grab finger and its 15 pixels, the aim finger, a third finger, a touch on a pickup, turrets
// holding their world direction under a turning hull and aiming each from its own position,
// which turrets turn by kind and upgrade, the wheels, the obstacle, an enemy, the end marker,
// fingers that point past the ground, and templates without a grab area or turrets.
#include "vehicles/land_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "land_world.h"
#include "platform/store/store.h"
#include "progress/saved_keys.h"
#include "vehicles/turret_mobility.h"

using namespace tf;
using test::fieldOf;
using test::headingOf;
using test::LandWorld;

namespace {

constexpr float kStep = 0.02f;

// The heading, in degrees, of a horizontal direction.
float headingAlong(vec3 d) {
    return glm::degrees(std::atan2(d.x, d.z));
}

// Puts the grab finger down on the vehicle and drags it by `by` pixels.
void drag(LandWorld& world, int finger, vec2 by, int frames = 1) {
    const vec2 on = world.screenOf(world.position());
    world.fingers.down(finger, on);
    world.frames(1);
    world.fingers.move(finger, on + by);
    world.frames(frames);
}

size_t logLinesWith(LandWorld& world, const std::string& part) {
    size_t n = 0;
    for (const std::string& line : world.w.log().lines())
        if (line.find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace

TEST(LandSteering, ATapOnTheVehicleNeitherDrivesNorAims) {
    LandWorld world;
    ASSERT_TRUE(world.loaded);
    world.startPlay();
    const vec3 start = world.position();
    const vec2 on = world.screenOf(start);
    world.fingers.down(0, on);
    world.frames(5);
    world.fingers.up(0, on);
    world.frames(5);
    EXPECT_FALSE(world.moving());
    EXPECT_EQ(world.position(), start);
    EXPECT_EQ(world.direction(0), vec3(0, 0, 1));
    EXPECT_EQ(fieldOf<int32_t>(world.tank(), "playerTouchID"), -1) << "the lift frees the finger";
    EXPECT_EQ(fieldOf<int32_t>(world.tank(), "worldTouchID"), -1) << "the grab finger never aims";
}

// A finger on the grab area drives from 15 pixels on, measured in a straight line, and once
// driving it keeps driving even back at its starting point.
TEST(LandSteering, TheGrabFingerDrivesFromFifteenPixels) {
    struct Case {
        vec2 by;
        bool drives;
    };
    for (const Case& c : {Case{{14, 0}, false}, Case{{15, 0}, true}, Case{{9, 12}, true},
                          Case{{0, -14.9f}, false}}) {
        SCOPED_TRACE(testing::Message() << c.by.x << "," << c.by.y);
        LandWorld world;
        ASSERT_TRUE(world.loaded);
        world.startPlay();
        const vec3 start = world.position();
        const vec2 on = world.screenOf(start);
        drag(world, 0, c.by, 3);
        EXPECT_EQ(world.moving(), c.drives);
        if (!c.drives) {
            EXPECT_EQ(world.position(), start);
            continue;
        }
        world.fingers.move(0, on);
        world.frames(3);
        EXPECT_TRUE(world.moving()) << "the 15 pixels count only until it drives";
    }
}

// Driving heads for the point under the finger at full speed from 0.55 units away.
TEST(LandSteering, DrivesAtFullSpeedTowardThePointUnderTheFinger) {
    LandWorld world;
    ASSERT_TRUE(world.loaded);
    world.startPlay();
    const vec3 start = world.position();
    const vec3 goal = start + vec3(-2, 0, 1.5f);
    const vec2 on = world.screenOf(start);
    drag(world, 0, world.screenOf(goal) - on, 2);
    const vec3 v = world.body().velocity();
    EXPECT_NEAR(glm::length(v), 0.55f * world.tank().moveSpeed * kStep, 1e-3f);
    EXPECT_LT(v.x, 0);
    EXPECT_GT(v.z, 0);
    world.seconds(3);
    EXPECT_LT(glm::length(world.position() - goal), 0.05f);
}

TEST(LandSteering, OneFingerDrivesWhileASecondAimsAndAThirdChangesNothing) {
    LandWorld world;
    ASSERT_TRUE(world.loaded);
    world.startPlay();
    const vec3 start = world.position();
    drag(world, 0, {0, 120});
    const vec3 aimed = start + vec3(-2.5f, 0, 3);
    world.fingers.down(1, world.screenOf(aimed));
    world.frames(1);
    world.fingers.down(2, world.screenOf(start + vec3(2.5f, 0, -1)));
    world.frames(10);
    world.fingers.move(2, world.screenOf(start + vec3(2, 0, 1)));
    world.frames(10);

    EXPECT_TRUE(world.moving());
    EXPECT_GT(world.position().z, start.z + 0.5f) << "it drives ahead";
    EXPECT_EQ(fieldOf<int32_t>(world.tank(), "worldTouchID"), 1);
    // The aim stays on the second finger's point, wherever the turrets have got to.
    for (size_t j = 0; j < 2; ++j) {
        const Object& turret = world.part(j == 0 ? "TurretL" : "TurretR");
        const vec3 d = world.direction(j);
        EXPECT_NEAR(d.y, 0, 1e-4f) << "a horizontal direction";
        EXPECT_NEAR(headingOf(turret), headingAlong(d), 1e-2f);
    }
    const vec3 before = world.direction(0);
    world.fingers.up(1, world.screenOf(aimed));
    world.frames(2);
    world.fingers.move(2, world.screenOf(start + vec3(-2, 0, -1)));
    world.frames(5);
    EXPECT_EQ(fieldOf<int32_t>(world.tank(), "worldTouchID"), -1);
    EXPECT_EQ(world.direction(0), before) << "a finger that went down while another aimed";
}

TEST(LandSteering, ATouchOnAPickupCollectsItAndTakesNoOtherRole) {
    LandWorld world;
    ASSERT_TRUE(world.loaded);
    world.startPlay();
    const vec2 on = world.screenOf(world.sceneObject("Pickup").transform().position());
    world.fingers.down(0, on);
    world.frames(2);
    world.fingers.move(0, on + vec2(-60, 40));
    world.frames(3);
    EXPECT_EQ(world.count("pickup collected"), 1u);
    EXPECT_FALSE(world.moving());
    EXPECT_EQ(fieldOf<int32_t>(world.tank(), "worldTouchID"), -1);
    EXPECT_EQ(world.direction(0), vec3(0, 0, 1));
    world.fingers.up(0, on);
    world.frames(1);
    world.fingers.down(0, on);
    world.frames(2);
    EXPECT_EQ(world.count("pickup collected"), 1u) << "a pickup pays once";
}

// After the aim finger lifts, the turrets hold their world heading while the hull turns under
// them: they are set to it every frame.
TEST(LandSteering, TurretsKeepTheirWorldDirectionUnderATurningHull) {
    LandWorld world;
    ASSERT_TRUE(world.loaded);
    world.startPlay();
    const vec3 start = world.position();
    const vec2 target = world.screenOf(start + vec3(-3, 0, 4));
    world.fingers.down(1, target);
    world.frames(2);
    world.fingers.up(1, target);
    world.frames(1);
    const float left = headingOf(world.part("TurretL"));
    const float right = headingOf(world.part("TurretR"));

    drag(world, 0, {150, 20}, 30);
    EXPECT_GT(headingOf(world.vehicle()), 20) << "the hull has turned toward the drive";
    EXPECT_NEAR(headingOf(world.part("TurretL")), left, 1e-2f);
    EXPECT_NEAR(headingOf(world.part("TurretR")), right, 1e-2f);
}

// Aimed at a point straight ahead of the hull's centre, the two turrets on either side of it
// converge: each aims from its own position.
TEST(LandSteering, EachTurretAimsFromItsOwnPosition) {
    LandWorld world;
    ASSERT_TRUE(world.loaded);
    world.startPlay();
    const vec3 centre = world.position();
    const vec3 point = centre + vec3(0, 0.4f, 3);
    world.fingers.down(1, world.screenOf(point));
    world.frames(2);
    const float expected = glm::degrees(std::atan2(1.0f, 3.0f));
    EXPECT_NEAR(headingOf(world.part("TurretL")), expected, 0.05f);
    EXPECT_NEAR(headingOf(world.part("TurretR")), -expected, 0.05f);
    EXPECT_NEAR(glm::length(world.direction(0) - vec3(1, 0, 3)), 0, 0.02f);
}

TEST(TurretMobility, ByKindUpgradeAndTurret) {
    // Turrets 0 to 4, per upgrade 0 to 5: 1 turns, 0 stays fixed.
    struct Case {
        VehicleType type;
        const char* byUpgrade[6];
    };
    const Case cases[] = {
        {VehicleType::Land, {"11111", "11111", "11111", "11111", "11111", "11111"}},
        {VehicleType::Water2Cannons, {"10000", "10000", "10000", "11111", "11111", "11111"}},
        {VehicleType::Water4Cannons, {"11000", "11000", "11100", "11100", "11110", "11100"}},
    };
    for (const Case& c : cases)
        for (int u = 0; u < 6; ++u)
            for (int id = 0; id < 5; ++id)
                EXPECT_EQ(isCannonMovable(c.type, u, id), c.byUpgrade[u][id] == '1')
                    << enumNames(c.type)[size_t(c.type)] << " upgrade " << u << " turret " << id;
    EXPECT_FALSE(isCannonMovable(VehicleType::Land, 0, -1));
}

// The table in play: a two-turret boat at upgrade 2 turns only its bow turret; at 3 both.
TEST(TurretMobility, AFixedTurretKeepsThePoseItsParentGivesIt) {
    for (int upgrade : {2, 3}) {
        SCOPED_TRACE(upgrade);
        LandWorld world([upgrade](World& w) {
            for (int u = 1; u <= upgrade; ++u) w.store().set(upgradeKey(3, u), 1);
        });
        ASSERT_TRUE(world.loaded);
        world.tank().vehicleType = VehicleType::Water2Cannons;
        world.startPlay();
        ASSERT_EQ(world.tank().upgrade, upgrade);
        world.fingers.down(1, world.screenOf(world.position() + vec3(3, 0, 1)));
        world.frames(2);
        EXPECT_GT(headingOf(world.part("TurretL")), 30);
        const float fixed = headingOf(world.part("TurretR"));
        if (upgrade == 2)
            EXPECT_EQ(world.part("TurretR").transform().localRotation(), quat(1, 0, 0, 0));
        else
            EXPECT_GT(fixed, 30);
    }
}

// Steered sideways the front wheels turn 15°; then driving straight ahead the hull comes round
// to face +z and the wheels centre.
TEST(LandSteering, DrivingStraightAheadCentresTheWheelsAndFacesAhead) {
    LandWorld world;
    ASSERT_TRUE(world.loaded);
    world.startPlay();
    drag(world, 0, {200, 10}, 20);
    EXPECT_GT(headingOf(world.part("WheelL")) - headingOf(world.vehicle()), 14);
    EXPECT_GT(headingOf(world.part("WheelR")) - headingOf(world.vehicle()), 14);
    EXPECT_LE(headingOf(world.part("WheelR")) - headingOf(world.vehicle()), 15);

    const vec3 here = world.position();
    world.fingers.move(0, world.screenOf(here + vec3(0, 0, 8)));
    world.seconds(2);
    EXPECT_NEAR(headingOf(world.vehicle()), 0, 0.5f);
    EXPECT_NEAR(deltaAngle(0, world.part("WheelL").transform().localEulerAngles().y), 0, 0.5f);
    EXPECT_NEAR(deltaAngle(0, world.part("WheelR").transform().localEulerAngles().y), 0, 0.5f);
}

// Held back by a wall while the view scrolls on, the vehicle is destroyed in the first frame
// the lower edge has passed it by more than 1.2 units, and not before.
TEST(LandSteering, HeldBackByAnObstacleUntilTheViewLeavesItBehind) {
    LandWorld world;
    ASSERT_TRUE(world.loaded);
    world.camera().speed = 150;
    world.startPlay();
    Object& wall = world.sceneObject("Wall");
    wall.transform().setPosition(world.position() + vec3(0, 0, 2));
    wall.setActive(true);
    bool destroyed = false;
    for (int i = 0; i < 1200 && !destroyed; ++i) {
        const float behind = world.camera().getLowerBound() - world.position().z;
        world.frames(1);
        destroyed = world.count("vehicle destroyed") > 0;
        if (destroyed) {
            EXPECT_LE(behind, 1.2f) << "not a frame late";
            EXPECT_GT(world.camera().getLowerBound() - world.position().z, 1.2f);
        }
    }
    ASSERT_TRUE(destroyed);
    EXPECT_LT(world.position().z, wall.transform().position().z) << "the wall held it";
    EXPECT_EQ(world.w.events().recorded("level end").at(0)["win"], false);
}

TEST(LandSteering, TouchingAnEnemyDestroysItAtOnceWithoutLifeLoss) {
    LandWorld world;
    ASSERT_TRUE(world.loaded);
    world.camera().speed = 150;
    world.startPlay();
    Object& mine = world.sceneObject("Mine");
    mine.transform().setPosition(world.position() + vec3(0, 0, 1.5f));
    mine.setActive(true);
    world.seconds(1);
    ASSERT_EQ(world.count("vehicle destroyed"), 1u);
    EXPECT_EQ(world.tank().life, 10);
    EXPECT_EQ(world.count("vehicle hurt"), 0u);
}

// Past the end marker it drives straight ahead at 1.5 times the scroll and no finger steers.
TEST(LandSteering, AfterTheEndMarkerItDrivesOffAndTouchesDoNothing) {
    LandWorld world;
    ASSERT_TRUE(world.loaded);
    world.camera().speed = 150;
    world.startPlay();
    world.sceneObject("LevelEnd").transform().setPosition(world.position() + vec3(0, 0, 1.5f));
    world.seconds(1);
    ASSERT_EQ(world.count("level end"), 1u);
    drag(world, 0, {120, 0}, 20);
    EXPECT_FALSE(world.moving());
    EXPECT_NEAR(world.body().velocity().z, 1.5f * 150 * kStep, 1e-4f);
    EXPECT_NEAR(world.body().velocity().x, 0, 1e-6f);
}

// A finger whose ray cannot reach the vehicle's plane (here the vehicle is lifted above the
// camera) leaves the drive point and the turrets' directions as they were, instead of taking
// the world's origin.
TEST(LandSteering, AFingerThatMissesTheGroundChangesNothing) {
    LandWorld world;
    ASSERT_TRUE(world.loaded);
    world.startPlay();
    const vec3 start = world.position();
    drag(world, 0, {0, 60}, 2);
    ASSERT_TRUE(world.moving());
    const vec3 point = fieldOf<vec3>(world.tank(), "movePosition");
    world.vehicle().transform().setPosition(start + vec3(0, 15, 0));
    world.fingers.move(0, world.screenOf(start) + vec2(40, 90));
    world.frames(1);
    world.fingers.down(1, {100, 600});
    world.frames(2);
    EXPECT_EQ(fieldOf<vec3>(world.tank(), "movePosition"), point);
    EXPECT_EQ(world.direction(0), vec3(0, 0, 1));
    EXPECT_EQ(world.direction(1), vec3(0, 0, 1));
    EXPECT_EQ(fieldOf<int32_t>(world.tank(), "worldTouchID"), 1) << "it is still the aim finger";
}

TEST(LandSteering, ATemplateWithoutGrabAreaOrTurretsPlaysAndSaysSoOnce) {
    LandWorld world([](World& w) {
        w.store().set(kSelectedVehicle, 2);
        w.store().set(vehicleKey(4), 1);
    });
    ASSERT_TRUE(world.loaded);
    world.camera().speed = 150;
    world.startPlay();
    ASSERT_EQ(world.vehicle().name(), "BareTank");
    const vec3 start = world.position();
    drag(world, 0, {80, 80}, 30);
    world.fingers.down(1, {300, 500});
    world.frames(30);
    EXPECT_FALSE(world.moving());
    EXPECT_NEAR(world.position().x, start.x, 1e-5f) << "it only drifts with the scroll";
    EXPECT_GT(world.position().z, start.z);
    EXPECT_EQ(logLinesWith(world, "no grab area"), 1u);
    EXPECT_EQ(logLinesWith(world, "no turrets"), 1u);
}

TEST(LandSteering, RegistersItsFieldsInDeclarationOrder) {
    LandController fresh;
    const std::vector<std::string> names = test::registeredFields(fresh);
    const std::vector<std::string> own(names.begin() + 10, names.end());
    EXPECT_EQ(own, (std::vector<std::string>{
                       "pub vehicleType", "pub moveSpeed", "pub rotationSpeed", "pub cannonObjects",
                       "pub frontLeftWheel", "pub frontRightWheel", "pub rotateWheels",
                       "priv frontWheelsRotationSpeed", "priv movePosition", "priv isMoving",
                       "priv cannonDirections", "priv moveDirection", "priv playerTouchID",
                       "priv worldTouchID", "priv touchStartPoint", "priv cam"}));
    EXPECT_EQ(names.front(), "pub life") << "the vehicle core's fields come first";
    EXPECT_EQ(fresh.moveSpeed, 500);
    EXPECT_EQ(fresh.rotationSpeed, 10);
    EXPECT_TRUE(fresh.rotateWheels);
}
