// Turrets on a small fixture seen from above: waking on screen, the fire distance, the line of
// sight in the aircraft levels and from level 6 on (the turret's own barrel never blocks it, a
// child of the vehicle counts as the vehicle), turning by the frame's fraction, the barrel's
// pitch, a zero direction, going back to sleep off screen, destruction, the two shipped turret
// templates firing enemy bullets, and the vehicle's end switching every turret's guns off.
#include "enemies/static_enemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game_types.h"
#include "hosts/headless/headless_host.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "platform/fx/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "support/fields.h"
#include "support/frame_stepper.h"
#include "support/game_world.h"
#include "vehicles/vehicle_world.h"
#include "weapons/cannon.h"
#include "weapons/cannon_holder.h"

namespace tf {
namespace {

// Opens the aiming helpers to the tests.
class OpenTurret : public StaticEnemy {
  public:
    using StaticEnemy::getDirectionToPlayer;
    using StaticEnemy::getDistanceToPlayer;
    using StaticEnemy::player;
    using StaticEnemy::RotateCannonToDirection;
};

// Stages one turret and one vehicle in a headless world and checks the turret's aim, guns and
// waking after stepped frames. A test builds a TurretWorld, calls play() to wake the turret, moves
// the vehicle or the camera, runs a frame, and reads whether the guns are activated and how head
// and barrel are turned. The scene index given to the constructor decides whether a clear line of
// sight is needed, so it is part of the test's setup. Tests that loop over files or levels build a
// new world per pass, so turret and events start afresh.
struct TurretWorld : test::FrameStepper {
    World world;
    HeadlessHost host{world, 480, 800};

    explicit TurretWorld(int sceneIndex) : FrameStepper(world) {
        test::prepareGameWorld(world);
        std::string error;
        EXPECT_TRUE(layers().load((assetsRoot() / "layers.json").string(), error)) << error;
        EXPECT_TRUE(loadScene(world, TF_FIXTURES "/turret_sight.json", sceneIndex, error)) << error;
    }
    // The first touch starts play; the frame after it, the turret on screen wakes up.
    void play() {
        frame();
        frame({Touch{0, {240, 400}, {0, 0}, TouchPhase::Began}});
        frames(2);
    }
    // These look the object up on each call instead of holding it, and dereference the result
    // unchecked, so the scene must still contain it.
    StaticEnemy& turret() { return *world.find("Turret")->getComponent<StaticEnemy>(); }
    CannonHolder& guns() { return *world.find("Turret/Head/Barrel")->getComponent<CannonHolder>(); }
    Object& head() { return *world.find("Turret/Head"); }
    Object& vehicle() { return *world.find("Vehicle"); }
    size_t count(const char* event) { return world.events().recorded(event).size(); }
    // A root object by name, switched off or not.
    Object& anyObject(const std::string& name) {
        for (Object* o : world.allObjects())
            if (o->name() == name) return *o;
        ADD_FAILURE() << "no object " << name;
        return *world.find("Turret");
    }
};

TEST(Turret, RegistersItsFieldsInDeclarationOrder) {
    TurretWorld t(1);
    StaticEnemy fresh;
    const std::vector<std::string> names = test::registeredFields(fresh);
    // The last six are the turret's own fields, so the size of the core need not be known here. A
    // seventh would shift this window and fail the comparison.
    const std::vector<std::string> own(names.end() - 6, names.end());
    EXPECT_EQ(
        own, (std::vector<std::string>{"pub cannonHolder", "pub cannonObject", "pub cannonEndPoint",
                                       "pub rotationSpeed", "pub minFireDistance", "priv player"}));
    EXPECT_EQ(names.front(), "pub life") << "the enemy core's fields come first";
    EXPECT_EQ(fresh.rotationSpeed, 10);
    EXPECT_EQ(fresh.minFireDistance, 2);
}

TEST(Turret, WakesOnScreenOnlyWhilePlayingAndFindsThePlayer) {
    TurretWorld t(1);
    t.frames(3);
    EXPECT_FALSE(t.turret().isInited()) << "the level still waits for its first touch";
    EXPECT_FALSE(t.guns().isActivated());
    t.play();
    EXPECT_TRUE(t.turret().isAlive());
    EXPECT_TRUE(t.guns().isActivated());
    EXPECT_EQ(test::fieldOf<Ref<Object>>(t.turret(), "player").get(), &t.vehicle());
    EXPECT_EQ(t.count("enemy activated"), 1u);
}

TEST(Turret, FiresFromExactlyTheMinimumHorizontalDistance) {
    TurretWorld t(1);
    t.play();
    // Far above or below the turret counts only by the ground distance; below it the turret
    // neither fires nor turns.
    struct Case {
        vec3 at;
        bool fires;
    };
    // The ground distances are 1.99, 2, 1, 1.5, 2.5 and 0: exactly 2 already fires. Firing and
    // idle cases are mixed, so the guns are seen to go on and off again without restarting the
    // level.
    for (const Case& c :
         {Case{{0, 40, 1.99f}, false}, Case{{0, 40, 2}, true}, Case{{0, -40, 1}, false},
          Case{{-1.5f, 0.5f, 0}, false}, Case{{0, 40, 2.5f}, true}, Case{{0, 0.5f, 0}, false}}) {
        t.head().transform().setRotation(quat(1, 0, 0, 0));
        t.vehicle().transform().setPosition(c.at);
        t.frame();
        EXPECT_EQ(t.guns().isActivated(), c.fires) << c.at.x << " " << c.at.y << " " << c.at.z;
        if (!c.fires) {
            EXPECT_EQ(t.head().transform().rotation(), quat(1, 0, 0, 0)) << "no turning";
        }
    }
}

TEST(Turret, SightNeedsAClearLineOnlyFromLevelSix) {
    struct Step {
        const char* what;
        const char* show;  // an object switched on for this step
        // The wing's collider is what the line to the vehicle meets; with it off, that line meets
        // nothing.
        bool wingOn;
        bool seenFromLevelSix;
    };
    // Order matters, as the steps run on in one world and the last check counts changes. From
    // level 6 the sight goes yes, no, yes, yes, no, yes; the sixth step repeats the settings of
    // the first to show the recovery.
    const Step steps[] = {
        {"only its own barrel in the way", nullptr, true, true},
        {"a wall in the way", "Wall", true, false},
        {"the wall gone again", nullptr, true, true},
        {"a collider tagged Player first", "Decoy", true, true},
        {"nothing hit at all", nullptr, false, false},
        {"a child of the vehicle hit", nullptr, true, true},
    };
    for (int level : {1, 5, 6, 11}) {
        TurretWorld t(level);
        t.play();
        int switchedOn = 0;
        bool was = t.guns().isActivated();
        for (const Step& s : steps) {
            // Both are set in each step, so an object shown earlier is taken away again. The null
            // test comes first because a std::string must not be made from a null pointer.
            for (const char* name : {"Wall", "Decoy"})
                t.anyObject(name).setActive(s.show && std::string(s.show) == name);
            t.world.find("Vehicle/Wing")->getComponent<Collider>()->setEnabled(s.wingOn);
            t.frame();
            const bool expected = level < 6 || s.seenFromLevelSix;
            EXPECT_EQ(t.guns().isActivated(), expected) << "level " << level << ": " << s.what;
            switchedOn += !was && t.guns().isActivated();
            was = t.guns().isActivated();
        }
        // Each return of the sight switches the set on once, so its timers start afresh.
        EXPECT_EQ(switchedOn, level < 6 ? 0 : 2) << "level " << level;
    }
}

TEST(Turret, TurnsByTheFrameFractionAndSnapsFromOne) {
    TurretWorld t(1);
    t.play();
    t.vehicle().transform().setPosition({10, 0.5f, 0});  // due right: heading 90
    struct Case {
        float dt, heading;
    };
    // The fraction turned is frame time times the rotation speed of 10: 0.02 gives 0.2 of 90, so
    // 18 degrees, and 0.05 gives half, 45. At 0.1 it is 1, and 0.5 would give 5 but is capped, so
    // the turret stops at 90 instead of overshooting.
    for (const Case& c : {Case{0.02f, 18}, Case{0.05f, 45}, Case{0.1f, 90}, Case{0.5f, 90}}) {
        t.head().transform().setRotation(quat(1, 0, 0, 0));
        t.frame({}, false, c.dt);
        const vec3 e = t.head().transform().eulerAngles();
        EXPECT_NEAR(e.y, c.heading, 0.01f) << c.dt;
        // Folds the angle into -180 to 180: a pitch of 359.99 becomes -0.01, close to 0 as it
        // should be.
        EXPECT_NEAR(std::fmod(e.x + 180, 360) - 180, 0, 0.01f) << "heading only";
    }
}

TEST(Turret, BarrelTakesThePitchAndKeepsItsHeading) {
    TurretWorld t(1);
    t.play();
    t.vehicle().transform().setPosition({0, 10.5f, 10});  // 45 degrees up from the turret part
    // The rise is 10 over a distance of 10. One frame suffices: the barrel takes the full pitch at
    // once, while the heading is approached by fractions.
    t.frame();
    const vec3 barrel = t.world.find("Turret/Head/Barrel")->transform().eulerAngles();
    EXPECT_NEAR(barrel.x, 315, 0.05f) << "nose up is a negative pitch";
    EXPECT_NEAR(barrel.y, 0, 0.05f);
}

TEST(Turret, ZeroDirectionKeepsEveryRotation) {
    TurretWorld t(1);
    Object& root = t.world.createObject("Open");
    Object& head = t.world.createObject("Head", &root);
    Object& barrel = t.world.createObject("Barrel", &head);
    // Angles other than zero, so a helper that reset the parts to no rotation would be noticed.
    // The barrel hangs under the head and would also turn with it.
    head.transform().setEulerAngles({0, 30, 0});
    barrel.transform().setEulerAngles({20, 30, 0});
    auto& open = root.addComponent<OpenTurret>();
    open.cannonObject = &head;
    open.cannonEndPoint = &barrel;
    const quat headBefore = head.transform().rotation();
    const quat barrelBefore = barrel.transform().rotation();
    // A half-second frame times a speed of 10 is well above 1, so a turn that was let through
    // would show in full.
    t.frame({}, false, 0.5f);

    for (vec3 direction : {vec3(0), vec3(NAN, 0, 1), vec3(0, INFINITY, 0)}) {
        open.RotateCannonToDirection(direction, 10);
        EXPECT_EQ(head.transform().rotation(), headBefore) << direction.x << " " << direction.y;
        EXPECT_EQ(barrel.transform().rotation(), barrelBefore) << direction.x << " " << direction.y;
    }

    // A player sitting on the turret part gives the zero direction, not a broken one.
    EXPECT_EQ(open.getDirectionToPlayer(), vec3(0)) << "no player yet";
    open.player = &head;
    EXPECT_EQ(open.getDirectionToPlayer(), vec3(0));
    EXPECT_EQ(open.getDistanceToPlayer(), 0);
}

TEST(Turret, SleepsOffScreenWithItsLifeAndWakesAgain) {
    TurretWorld t(1);
    t.play();
    ASSERT_TRUE(t.guns().isActivated());
    // Takes 10 down to 7; sleeping must neither heal nor reset it.
    t.turret().Hurt(3, {0, 0, 0});
    Object& camera = *t.world.find("Main Camera");
    camera.transform().setPosition({0, 30, 500});
    t.frames(2);
    EXPECT_FALSE(t.turret().isInited());
    EXPECT_FALSE(t.guns().isActivated());
    EXPECT_FLOAT_EQ(t.turret().life, 7);
    EXPECT_EQ(t.count("enemy missed"), 0u) << "a turret is never missed";

    // Moved while the turret sleeps, so its old aim is wrong on waking.
    t.vehicle().transform().setPosition({6, 0.5f, 0});
    camera.transform().setPosition({0, 30, 5});
    // At 60 frames per second each frame turns 10/60, a sixth, of what is left. After 60 frames
    // (5/6)^60 of 90 degrees remains, under 0.002, well inside the 0.5 allowed.
    t.frames(60);
    EXPECT_TRUE(t.turret().isAlive());
    EXPECT_TRUE(t.guns().isActivated());
    EXPECT_EQ(t.count("enemy activated"), 2u);
    EXPECT_NEAR(t.head().transform().eulerAngles().y, 90, 0.5f) << "it aims at the player anew";
}

TEST(Turret, DestructionSilencesItsGunsAndEffects) {
    TurretWorld t(1);
    t.play();
    auto* smoke = t.world.find("Turret/Head/Barrel/Smoke")->getComponent<ParticleSystem>();
    ASSERT_TRUE(smoke->isPlaying());
    // Equal to the full life of 10, so life reaching exactly 0 is enough to destroy it.
    t.turret().Hurt(10, {0, 0, 0});
    EXPECT_FALSE(t.turret().isAlive());
    EXPECT_FALSE(t.guns().isActivated());
    EXPECT_FALSE(smoke->isPlaying());
    // The player is still in range, so a dead turret that went on aiming would switch its guns
    // back on here.
    t.frames(3);
    EXPECT_FALSE(t.guns().isActivated()) << "a dead turret never switches its guns on again";
    EXPECT_EQ(t.count("enemy destroyed"), 1u);
}

// The shipped turrets: tagged enemies whose colliders sit on the enemy layer, whose muzzles
// belong to the barrel they tilt, and which shoot enemy bullets toward the vehicle.
TEST(Turret, ShippedTemplatesAimAndShootEnemyBullets) {
    for (const char* file : {"templates/turret_small.json", "templates/turret_large.json"}) {
        TurretWorld t(1);
        std::string error;
        Object* original = loadTemplate(t.world, file, error);
        ASSERT_TRUE(original) << error;
        // The fixture's own turret is switched off so that bullets can come from the copy alone.
        t.world.find("Turret")->setActive(false);
        Object* copy = t.world.instantiate(*original, {0, 0, 0}, quat(1, 0, 0, 0));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->tag(), "Enemy") << file;
        for (Collider* c : copy->getComponentsInChildren<Collider>(true))
            EXPECT_EQ(c->object().layer(), layers().byName("Enemy")) << file;
        auto& enemy = *copy->getComponent<StaticEnemy>();
        ASSERT_TRUE(enemy.mainRenderer && enemy.cannonHolder && enemy.cannonObject &&
                    enemy.cannonEndPoint)
            << file;
        for (Cannon* cannon : enemy.cannonHolder->object().getComponentsInChildren<Cannon>(true)) {
            EXPECT_TRUE(cannon->isEnemyCannon) << file;
            for (const Ref<Object>& muzzle : cannon->bulletPositions)
                EXPECT_TRUE(muzzle && muzzle->isDescendantOf(enemy.cannonEndPoint.get())) << file;
        }

        t.vehicle().transform().setPosition({8, 3, 8});
        t.play();
        ASSERT_TRUE(enemy.isAlive()) << file;
        Object* bullet = nullptr;
        for (int i = 0; i < 240 && !bullet; ++i) {
            t.frame();
            for (const auto& e : t.world.events().recorded("object copied"))
                if (e["original"] == "EnemyBullet")
                    bullet = t.world.find(e["object"].get<std::string>());
        }
        ASSERT_TRUE(bullet) << file << ": no enemy bullet in 4 s";
        t.frames(2);
        const vec3 v = bullet->getComponent<Rigidbody>()->velocity();
        // Heights are dropped and both vectors made unit length, so the product is the cosine of
        // the angle between them: above 0.9 means within about 26 degrees.
        EXPECT_GT(glm::dot(glm::normalize(vec3(v.x, 0, v.z)), glm::normalize(vec3(1, 0, 1))), 0.9f)
            << file << ": toward the vehicle";
    }
}

// The vehicle's destruction ends the level: every turret's guns go off.
TEST(Turret, VehicleDestructionSilencesTurrets) {
    test::AirWorld air;
    ASSERT_TRUE(air.loaded);
    std::string error;
    Object* original = loadTemplate(air.w, "templates/turret_small.json", error);
    ASSERT_TRUE(original) << error;
    air.startPlay();
    Object* copy = air.w.instantiate(*original, air.position() + vec3(0, -3, 5), quat(1, 0, 0, 0));
    ASSERT_TRUE(copy);
    auto& enemy = *copy->getComponent<StaticEnemy>();
    air.frames(3);
    ASSERT_TRUE(enemy.cannonHolder->isActivated());
    // The guns go off within this call; no frame is run before the check.
    air.air().Hurt(1000);
    EXPECT_FALSE(enemy.cannonHolder->isActivated());
}

}  // namespace
}  // namespace tf
