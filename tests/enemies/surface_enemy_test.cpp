// Surface enemies on paths on a small fixture seen from above (a tank on a short path, a gun
// post without one, a two-turret ship): waking with the path shown and the ripples playing, the
// miss 1.2 units behind the view's lower edge, sight from level 6 on through their own parts
// but not through a wall (with the debugging lines), a path that ends on screen, the two
// turrets aiming each from its own position, a missed ship that only falls silent and ignores
// hits, and destruction hiding the path.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/land_enemy.h"
#include "enemies/multi_cannon_land_enemy.h"
#include "hosts/headless/headless_host.h"
#include "level/game_camera.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/fx/particle_system.h"
#include "platform/paths/path_follower.h"
#include "support/fields.h"
#include "support/frame_stepper.h"
#include "support/game_world.h"
#include "weapons/cannon_holder.h"

namespace tf {
namespace {

struct SurfaceWorld : test::FrameStepper {
    World world;
    HeadlessHost host{world, 480, 800};

    explicit SurfaceWorld(int sceneIndex = 6) : FrameStepper(world) {
        test::prepareGameWorld(world);
        std::string error;
        EXPECT_TRUE(layers().load((assetsRoot() / "layers.json").string(), error)) << error;
        EXPECT_TRUE(loadScene(world, TF_FIXTURES "/surface_enemies.json", sceneIndex, error))
            << error;
    }
    // The first touch starts play; the frame after it, what is on screen wakes up.
    void play() {
        frame();
        frame({Touch{0, {240, 400}, {0, 0}, TouchPhase::Began}});
        frames(2);
    }
    Object& object(const std::string& path) { return *world.find(path); }
    template <class T>
    T& get(const std::string& path) {
        return *object(path).getComponent<T>();
    }
    // A root object by name, switched off or not.
    Object& anyObject(const std::string& name) {
        for (Object* o : world.allObjects())
            if (o->name() == name) return *o;
        ADD_FAILURE() << "no object " << name;
        return object("Vehicle");
    }
    GameCamera& camera() { return *world.findComponent<GameCamera>(); }
    // Moves the camera along z so that its lower edge on the ground lies `behind` units in
    // front of `z` (negative: behind it).
    void lowerEdgeAt(float z, float behind) {
        Object& cam = camera().object();
        vec3 p = cam.transform().position();
        p.z += (z + behind) - camera().getLowerBound();
        cam.transform().setPosition(p);
    }
    // Places an enemy without a path so that the lower edge lies exactly `behind` in front of
    // it, in the float sum the miss test makes; false when no float position gives exactly that.
    bool placeBehindLowerEdge(Object& enemy, float behind) {
        const float edge = camera().getLowerBound();
        vec3 p = enemy.transform().position();
        p.z = edge - behind;
        for (int i = 0; i < 8 && p.z + behind != edge; ++i)
            p.z = std::nextafter(p.z, p.z + behind < edge ? 1e9f : -1e9f);
        enemy.transform().setPosition(p);
        return p.z + behind == edge;
    }
    size_t missed(const std::string& name) {
        size_t n = 0;
        for (const auto& e : world.events().recorded("enemy missed")) n += e["object"] == name;
        return n;
    }
    size_t count(const char* event) { return world.events().recorded(event).size(); }
    size_t logLines(const std::string& line) {
        size_t n = 0;
        for (const std::string& l : world.log().lines()) n += l == line;
        return n;
    }
};

float headingOf(const Object& o) {
    return deltaAngle(0, o.transform().eulerAngles().y);
}

TEST(SurfaceEnemy, WaitsHiddenThenWakesOnScreenShowingItsPathAndRipples) {
    SurfaceWorld t;
    t.frames(2);
    EXPECT_FALSE(t.anyObject("TankPath").activeSelf()) << "hidden before its first frame";
    EXPECT_FALSE(t.get<ParticleSystem>("Tank/Dust").isPlaying());
    EXPECT_FALSE(t.get<PathFollower>("Tank").started);
    t.play();
    EXPECT_TRUE(t.get<LandEnemy>("Tank").isAlive());
    EXPECT_TRUE(t.anyObject("TankPath").activeSelf());
    EXPECT_TRUE(t.get<PathFollower>("Tank").started);
    EXPECT_TRUE(t.get<ParticleSystem>("Tank/Dust").isPlaying());
    EXPECT_TRUE(t.get<CannonHolder>("Tank/Turret/Barrel").isActivated());
    EXPECT_TRUE(t.get<MultiCannonLandEnemy>("Ship").isAlive());
    EXPECT_TRUE(t.get<ParticleSystem>("Ship/Wake").isPlaying());

    // Its path ends on screen: it stays there, awake and firing, and is not missed.
    t.seconds(2);
    EXPECT_FALSE(t.get<PathFollower>("Tank").started);
    EXPECT_TRUE(t.get<LandEnemy>("Tank").isAlive());
    EXPECT_TRUE(t.get<CannonHolder>("Tank/Turret/Barrel").isActivated());
    EXPECT_EQ(t.count("enemy missed"), 0u);
}

// 1.2 units behind the lower edge it is still in play; just beyond, it is missed in the same
// frame's check, after that frame's aiming.
TEST(SurfaceEnemy, OneTurretKindIsMissedJustBeyondOnePointTwoBehindTheLowerEdge) {
    SurfaceWorld t;
    t.play();
    LandEnemy& post = t.get<LandEnemy>("Post");
    ASSERT_TRUE(t.placeBehindLowerEdge(post.object(), 1.2f));
    t.frame();
    EXPECT_TRUE(post.isAlive());
    EXPECT_EQ(t.missed("Post"), 0u);

    t.object("Vehicle").transform().setPosition(post.transform().position() + vec3(6, 0.3f, 0));
    t.object("Post/Turret").transform().setRotation(quat(1, 0, 0, 0));
    vec3 p = post.transform().position();
    p.z = std::nextafter(p.z, -1e9f);
    post.transform().setPosition(p);
    t.frame();
    EXPECT_FALSE(post.isInited());
    EXPECT_NEAR(headingOf(t.object("Post/Turret")), 15, 0.5f) << "it aimed in that frame";
    ASSERT_EQ(t.missed("Post"), 1u);
    EXPECT_EQ(t.world.events().recorded("enemy missed").back()["stars"], 20);
    EXPECT_EQ(t.world.events().recorded("counter").back()["name"], "lostStars");
    EXPECT_FALSE(t.get<CannonHolder>("Post/Turret").isActivated());
    EXPECT_EQ(t.logLines("OOOOOOK"), 0u) << "the post does not debug";
}

TEST(SurfaceEnemy, MissedWithDebuggingItSaysSoAndHidesItsPath) {
    SurfaceWorld t;
    t.play();
    LandEnemy& tank = t.get<LandEnemy>("Tank");
    t.lowerEdgeAt(tank.transform().position().z, 1.5f);
    t.frame();
    EXPECT_EQ(t.missed("Tank"), 1u);
    EXPECT_EQ(t.logLines("OOOOOOK"), 1u);
    EXPECT_FALSE(t.anyObject("TankPath").activeSelf());
    EXPECT_EQ(t.object("Tank").getComponent<PathFollower>(), nullptr) << "the follower is gone";
}

// From level 6 on a wall between the turret and the vehicle silences it, and with debugging set
// it names the wall every such frame; its own barrel, just in front of the turret part, never
// blocks it. In level 5 it fires through the wall.
TEST(SurfaceEnemy, SightFromTheTurretPartNeedsAClearLineFromLevelSix) {
    for (int level : {5, 6}) {
        SCOPED_TRACE(level);
        SurfaceWorld t(level);
        t.play();
        CannonHolder& guns = t.get<CannonHolder>("Tank/Turret/Barrel");
        EXPECT_TRUE(guns.isActivated()) << "its own barrel is no obstacle";
        t.anyObject("Wall").setActive(true);
        t.frames(3);
        EXPECT_EQ(guns.isActivated(), level < 6);
        EXPECT_EQ(t.logLines("Wall"), level < 6 ? 0u : 3u);
        t.anyObject("Wall").setActive(false);
        t.frame();
        EXPECT_TRUE(guns.isActivated());
    }
}

// The ship's two turrets stand apart along its length; aimed at a vehicle beside it, they
// converge on it. Its line of sight starts at its centre.
TEST(SurfaceEnemy, TwoTurretsAimEachFromItsOwnPosition) {
    SurfaceWorld t;
    t.play();
    const vec3 ship = t.object("Ship").transform().position();
    t.object("Vehicle").transform().setPosition(ship + vec3(-4, 0.3f, 0));
    t.frame({}, false, 0.2f);  // a fraction of 1 or more: the turrets snap to their aim
    const float bow = headingOf(t.object("Ship/Bow"));
    const float stern = headingOf(t.object("Ship/Stern"));
    EXPECT_NEAR(bow, -90 - glm::degrees(std::atan2(1.5f, 4.0f)), 0.1f);
    EXPECT_NEAR(stern, -90 + glm::degrees(std::atan2(1.5f, 4.0f)), 0.1f);
    EXPECT_TRUE(t.get<CannonHolder>("Ship/Guns").isActivated());
}

// Passed by the view, the ship only falls silent: it stays shown and hit-able by nothing, keeps
// driving its path with the path shown, and reports nothing.
TEST(SurfaceEnemy, AMissedTwoTurretShipOnlyStopsFiringAndIgnoresHits) {
    SurfaceWorld t;
    t.play();
    auto& ship = t.get<MultiCannonLandEnemy>("Ship");
    ASSERT_TRUE(t.get<CannonHolder>("Ship/Guns").isActivated());
    t.get<PathFollower>("Ship").speed = 3;
    t.lowerEdgeAt(ship.transform().position().z, 1.3f);
    t.frame();
    EXPECT_FALSE(ship.isInited());
    EXPECT_FALSE(t.get<CannonHolder>("Ship/Guns").isActivated());
    EXPECT_EQ(t.missed("Ship"), 0u);
    EXPECT_TRUE(t.anyObject("ShipPath").activeSelf());
    const float z = ship.transform().position().z;
    t.frames(10);
    EXPECT_LT(ship.transform().position().z, z) << "it drives on";
    ship.Hurt(3, ship.transform().position());
    EXPECT_EQ(ship.life, 8) << "asleep again, it takes no hits";
    EXPECT_FALSE(ship.isInited()) << "not woken again while its path runs";
}

TEST(SurfaceEnemy, DestroyedItPaysAndHidesItsPath) {
    SurfaceWorld t;
    t.play();
    for (const char* name : {"Tank", "Ship"}) {
        SCOPED_TRACE(name);
        auto& enemy = *t.object(name).getComponent<StaticEnemy>();
        enemy.Hurt(10, enemy.transform().position());
        EXPECT_FALSE(enemy.isAlive());
        EXPECT_FALSE(t.anyObject(std::string(name) + "Path").activeSelf());
    }
    EXPECT_EQ(t.count("enemy destroyed"), 2u);
    EXPECT_FALSE(t.get<CannonHolder>("Ship/Guns").isActivated());
}

TEST(SurfaceEnemy, RegisterTheirFieldsInDeclarationOrder) {
    SurfaceWorld t;
    LandEnemy land;
    MultiCannonLandEnemy multi;
    StaticEnemy turret;
    const size_t base = test::registeredFields(turret).size();
    const std::vector<std::string> landNames = test::registeredFields(land);
    const std::vector<std::string> multiNames = test::registeredFields(multi);
    EXPECT_EQ(std::vector<std::string>(landNames.begin() + long(base), landNames.end()),
              (std::vector<std::string>{"pub rippleEffects", "priv pathFollower", "priv cam",
                                        "pub debugging"}));
    EXPECT_EQ(std::vector<std::string>(multiNames.begin() + long(base), multiNames.end()),
              (std::vector<std::string>{"pub cannonObject2", "pub cannonEndPoint2",
                                        "pub rippleEffects", "priv pathFollower", "priv cam"}));
    EXPECT_FALSE(land.debugging);
    EXPECT_EQ(land.rotationSpeed, 10);
    EXPECT_EQ(multi.minFireDistance, 2);
}

}  // namespace
}  // namespace tf
