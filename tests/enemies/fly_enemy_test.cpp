// Fliers on small scenes seen from above: waiting hidden until on screen, missed only once the
// path has ended off screen, groups sharing one path, both firing modes of armed fliers, the
// bomber's drops and reloads, and nothing happening while the level is not being played.
#include "enemies/fly_enemy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/enemy_group_counter.h"
#include "enemies/enemy_lookups.h"
#include "enemies/fly_enemy_bomb.h"
#include "enemies/rotate_animation.h"
#include "enemies/simple_fly_enemy.h"
#include "game_types.h"
#include "hosts/headless/headless_host.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "platform/fx/particle_system.h"
#include "platform/paths/path_follower.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "support/fields.h"
#include "support/frame_stepper.h"
#include "support/game_world.h"
#include "weapons/cannon_holder.h"

namespace tf {
namespace {

// Drives fliers through a headless world and judges them by what can be read back: recorded
// events, the on/off state of their path objects, and component state. A test loads a fixture
// scene, calls play() to get past the waiting state, moves objects with place(), steps frames and
// then counts events. The helpers share the world and its event record, and load() starts both
// afresh, so one test can run several scenes in turn. Without play() the fliers stay asleep even
// on screen; after it they need a frame or two before a change of position shows.
struct Fliers : ::testing::Test, test::FrameStepper {
    World world;
    HeadlessHost host{world, 480, 800};

    // Bases are initialised before members, so the stepper gets a reference to a world that is not
    // built yet; its constructor may bind the reference but not use it.
    Fliers() : FrameStepper(world) {}

    void SetUp() override { test::prepareGameWorld(world); }
    void load(const char* fixture) {
        world.unloadScene();
        world.events().clearRecorded();
        std::string error;
        ASSERT_TRUE(loadScene(world, std::string(TF_FIXTURES "/") + fixture, 1, error)) << error;
    }

    // The first touch starts play.
    void play() {
        frame();
        frame({Touch{0, {240, 400}, {0, 0}, TouchPhase::Began}});
        frame();
    }
    // Looking up the default kind also finds the armed flier and the bomber, since they are
    // SimpleFlyEnemy underneath; the derived kind is named to reach its own members. Both lookups
    // are dereferenced unchecked, so the path must name a present object carrying that component.
    template <class Kind = SimpleFlyEnemy>
    Kind& flier(const std::string& path) {
        return *world.find(path)->getComponent<Kind>();
    }
    // Active or not: paths and the wall are switched off and on.
    Object& any(const std::string& path) {
        for (Object* o : world.allObjects())
            if (o->path() == path) return *o;
        ADD_FAILURE() << "no object " << path;
        // A function returning a reference cannot use ASSERT, so the failure is recorded and
        // GamePlay is returned to let the test finish. That object must therefore exist in a
        // fixture used with any().
        return *world.find("GamePlay");
    }
    bool shown(const char* path) { return any(path).activeSelf(); }
    size_t count(const char* event) { return world.events().recorded(event).size(); }
    // Shots and drops are counted as copies made of a template since the record was last cleared,
    // so bullets already gone still count. The comparison adds 1 or 0.
    size_t copiesOf(const std::string& original) {
        size_t n = 0;
        for (const auto& e : world.events().recorded("object copied"))
            n += e["original"] == original;
        return n;
    }
    std::vector<std::string> missed() {
        std::vector<std::string> out;
        for (const auto& e : world.events().recorded("enemy missed")) out.push_back(e["object"]);
        return out;
    }
    void place(const char* path, vec3 at) { world.find(path)->transform().setPosition(at); }
};

TEST_F(Fliers, RegisterTheirFieldsAfterTheCoreInDeclarationOrder) {
    const std::vector<std::string> flier{"pub jetParticles", "priv pathFollower",
                                         "priv pathObject"};
    auto tail = [&](std::vector<std::string> more) {
        std::vector<std::string> all = flier;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    SimpleFlyEnemy simple;
    FlyEnemy armed;
    FlyEnemyBomb bomber;
    struct Case {
        Component* kind;
        std::vector<std::string> fields;
    };
    for (const Case& c :
         {Case{&simple, flier},
          Case{&armed, tail({"pub cannonHolder", "pub fireMethod", "pub fireDelayWhenPlayerVisible",
                             "priv canFire"})},
          Case{&bomber, tail({"pub bombTemplate", "pub distanceToDropBomb", "pub dropRate",
                              "priv player", "priv canDropBomb"})}}) {
        const std::vector<std::string> names = test::registeredFields(*c.kind);
        // Guards the begin() + 11 below, which would run past the end of a shorter list. The 11 is
        // the number of core fields in front, so a field added to the core has to be counted here
        // too.
        ASSERT_GT(names.size(), 11u);
        EXPECT_EQ(names[0], "pub life");
        EXPECT_EQ(std::vector<std::string>(names.begin() + 11, names.end()), c.fields);
    }
    EXPECT_EQ(armed.fireMethod, FireMethod::Delayed);
    EXPECT_EQ(armed.fireDelayWhenPlayerVisible, 1.0f);
    EXPECT_EQ(bomber.distanceToDropBomb, 2.5f);
    EXPECT_EQ(bomber.dropRate, 5.0f);
}

TEST_F(Fliers, WaitHiddenAndWakeOnScreenOnlyOncePlayed) {
    load("flier_paths.json");
    frames(5);
    SimpleFlyEnemy& solo = flier("Solo");
    auto& follower = *world.find("Solo")->getComponent<PathFollower>();
    auto& jet = *world.find("Solo/Jet")->getComponent<ParticleSystem>();
    // Solo is in view already, so what holds it back below is the waiting level and not the screen
    // check.
    ASSERT_TRUE(solo.isMainRendererVisible());
    EXPECT_FALSE(solo.isInited()) << "the level waits for its first touch";
    EXPECT_FALSE(shown("SoloPath"));
    EXPECT_FALSE(follower.started);
    EXPECT_FALSE(jet.isPlaying());

    play();
    EXPECT_TRUE(solo.isAlive());
    EXPECT_TRUE(shown("SoloPath"));
    EXPECT_TRUE(jet.isPlaying());
    // A flier told to follow itself is not switched off as its own path.
    EXPECT_TRUE(flier("Selfish").isAlive());
    // Solo's group list is empty: it wakes nobody and sets no counter.
    EXPECT_EQ(world.find("Strays")->getComponent<EnemyGroupCounter>()->getCount(), 0);
}

// A miss needs two things at once: the path has ended and the flier is out of view. Runner leaves
// the view first and ends its path later, Solo the other way round, so each condition is tried
// alone before both hold.
TEST_F(Fliers, MissedOnlyOnceThePathHasEndedOffScreen) {
    load("flier_paths.json");
    play();
    SimpleFlyEnemy& runner = flier("Runner");
    auto& follower = *world.find("Runner")->getComponent<PathFollower>();
    ASSERT_TRUE(runner.isAlive());
    seconds(1);
    ASSERT_FALSE(runner.isMainRendererVisible());
    ASSERT_TRUE(follower.started);
    EXPECT_TRUE(runner.isAlive()) << "left the screen still flying: not missed";
    EXPECT_TRUE(missed().empty());

    while (follower.alive() && follower.started) frame();
    frames(2);
    EXPECT_EQ(missed(), std::vector<std::string>{"Runner"});
    EXPECT_FALSE(shown("RunnerPath"));
    const auto lost = world.events().recorded("counter");
    ASSERT_FALSE(lost.empty());
    EXPECT_EQ(lost.back()["name"], "lostStars");
    EXPECT_EQ(lost.back()["value"], 9);

    // Solo's path ended on screen long ago: it hovers there, a target, until it leaves view.
    SimpleFlyEnemy& solo = flier("Solo");
    EXPECT_TRUE(solo.isAlive());
    place("Solo", {0, 0, 40});
    frames(2);
    EXPECT_EQ(missed(), (std::vector<std::string>{"Runner", "Solo"}));
    EXPECT_FALSE(shown("SoloPath"));
}

TEST_F(Fliers, GroupCountsItsLeaderAndKeepsTheSharedPathForTheLast) {
    // Each step takes one member out of play (killed by a hit, or missed off screen once its
    // path has ended) and reads the count and the shared path afterwards.
    struct Step {
        const char* member;
        bool kill;
        int count;
        bool pathShown;
    };
    struct Case {
        const char* what;
        const char* goneBeforeWaking;  // removed before the group wakes: not counted
        std::vector<Step> steps;
    };
    // Four members give the counts 3, 2, 1, 0 in the first case, and the path goes with the last.
    // In the second, Wing3 hides it with 3 members left and Leader's death does not bring it back.
    // In the third, Wing3 is removed beforehand, so the count starts at 3 and reaches 0 after
    // three steps.
    const Case cases[] = {
        {"plain fliers and the bomber keep it for the others",
         nullptr,
         {{"Leader", true, 3, true},
          {"Wing2", false, 2, true},
          {"Wing1", true, 1, true},
          {"Wing3", true, 0, false}}},
        {"an armed flier takes it away at once, even once its follower is gone",
         nullptr,
         {{"Wing3", false, 3, false}, {"Leader", true, 2, false}}},
        {"a plain flier last out keeps it shown until the count reaches 0",
         "Wing3",
         {{"Leader", true, 2, true}, {"Wing2", false, 1, true}, {"Wing1", true, 0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load("flier_paths.json");
        if (c.goneBeforeWaking)
            world.remove(*world.find(std::string("Squad/") + c.goneBeforeWaking));
        play();
        frame();
        auto& counter = *world.find("Squad")->getComponent<EnemyGroupCounter>();
        EXPECT_EQ(counter.getCount(), c.goneBeforeWaking ? 3 : 4)
            << "the listed members in play and the leader";
        EXPECT_TRUE(shown("SquadPath"));
        for (const char* name : {"Leader", "Wing1", "Wing2", "Wing3"}) {
            if (c.goneBeforeWaking && std::string(name) == c.goneBeforeWaking) continue;
            ASSERT_TRUE(flier(std::string("Squad/") + name).isAlive()) << name;
            ASSERT_TRUE(flier(std::string("Squad/") + name).isMainRendererVisible()) << name;
        }
        for (const Step& s : c.steps) {
            const std::string path = std::string("Squad/") + s.member;
            SimpleFlyEnemy& member = flier(path);
            if (s.kill) {
                // 1000 is far beyond what a flier survives, and the effect is expected within the
                // call: no frame runs before the checks below.
                member.Hurt(1000, {0, 0, 0});
            } else {
                // The end of its path, off screen.
                world.find(path)->getComponent<PathFollower>()->started = false;
                // Out of view at z 60 with the follower stopped, both conditions of a miss hold;
                // the frames let the flier notice.
                place(path.c_str(), {-2, 0, 60});
                frames(2);
            }
            EXPECT_FALSE(member.isAlive()) << s.member;
            EXPECT_EQ(counter.getCount(), s.count) << s.member;
            EXPECT_EQ(shown("SquadPath"), s.pathShown) << s.member;
        }
    }
}

TEST_F(Fliers, UnsetCounterHidesThePathAtOnce) {
    load("flier_paths.json");
    play();
    auto& counter = *world.find("Strays")->getComponent<EnemyGroupCounter>();
    SimpleFlyEnemy& stray = flier("Strays/Stray");
    ASSERT_TRUE(stray.isAlive());
    EXPECT_EQ(counter.getCount(), 0) << "no leader set it";
    EXPECT_TRUE(shown("StrayPath"));
    // The count starts at 0 because no leader set it, so this loss takes it to -1. The path must
    // go all the same: it is not kept for members that were never counted.
    stray.Hurt(1000, {0, 0, 0});
    EXPECT_EQ(counter.getCount(), -1);
    EXPECT_FALSE(shown("StrayPath"));
}

TEST_F(Fliers, SightedFlierSeesOnlyAlongItsHeadingWithinAHundredUnits) {
    load("flier_weapons.json");
    play();
    FlyEnemy& gunner = flier<FlyEnemy>("Gunner");
    auto& holder = *world.find("Gunner/Guns")->getComponent<CannonHolder>();
    auto& spinner = *world.find("Gunner")->getComponent<RotateAnimation>();
    ASSERT_TRUE(gunner.isAlive());
    EXPECT_TRUE(spinner.enabled()) << "spins from activation";

    // The gunner sits at z 2 heading toward -z; the player's sphere has radius 0.5.
    struct Case {
        const char* what;
        vec3 player;
        float yaw;
        bool wall;
        bool seen;
    };
    // Distances run from the gunner at z 2 to the near surface of the sphere. At z -97 the centre
    // is 99 away and the surface 98.5, which is seen; with the centre 100.5 away the surface is
    // exactly 100, which is not. The wall case shows that an object on another layer does not
    // block the ray, and yaw 90 turns the heading to +x, away from the player.
    for (const Case& c : {
             Case{"ahead", {0, 0, -3}, 180, false, true},
             Case{"ahead behind another layer", {0, 0, -3}, 180, true, true},
             Case{"near the end of the ray", {0, 0, 2 - 99}, 180, false, true},
             Case{"surface exactly 100 ahead", {0, 0, 2 - 100.5f}, 180, false, false},
             Case{"far ahead", {0, 0, -150}, 180, false, false},
             Case{"close but off its heading", {0, 0, -3}, 90, false, false},
             Case{"behind it", {0, 0, 7}, 180, false, false},
         }) {
        world.find("Gunner")->transform().setRotation(quat(radians(vec3(0, c.yaw, 0))));
        any("Wall").setActive(c.wall);
        world.events().clearRecorded();
        place("Player", c.player);
        // Three frames are about 0.05 s: long enough for one shot, far too short for a second.
        frames(3);
        EXPECT_EQ(copiesOf("EnemyBullet"), c.seen ? 1u : 0u) << c.what;
        // Out of range at 502 units while the reload runs out, so no shot is drawn here and the
        // next case starts ready to fire.
        place("Player", {0, 0, -500});
        seconds(1.2f);  // the reload is over
    }

    // A player in sight draws one volley per second; the set itself is never switched on.
    world.find("Gunner")->transform().setRotation(quat(radians(vec3(0, 180, 0))));
    any("Wall").setActive(false);
    world.events().clearRecorded();
    place("Player", {0, 0, -3});
    // 126 frames are 2.1 s: volleys at about 0, 1 and 2 s make three, with six frames to spare.
    frames(2 * 60 + 6);
    EXPECT_EQ(copiesOf("EnemyBullet"), 3u);
    // Bullets came although the set is off: this mode fires without activating it, unlike the
    // delayed one.
    EXPECT_FALSE(holder.isActivated());
}

TEST_F(Fliers, DelayedFlierFiresFromWakingUntilItIsGone) {
    load("flier_weapons.json");
    play();
    FlyEnemy& strafer = flier<FlyEnemy>("Strafer");
    auto& holder = *world.find("Strafer/Guns")->getComponent<CannonHolder>();
    EXPECT_FALSE(strafer.isInited()) << "off screen";
    EXPECT_FALSE(holder.isActivated());
    place("Strafer", {2, 0, 0});
    frames(2);
    ASSERT_TRUE(strafer.isAlive());
    EXPECT_TRUE(holder.isActivated());
    EXPECT_TRUE(shown("StraferPath"));

    // The level's end silences every armed flier.
    silenceEnemyCannons<FlyEnemy>(world);
    EXPECT_FALSE(holder.isActivated());

    // Switched on by hand again, as the silencing above turned the guns off; otherwise the check
    // after the hit would pass without the hit doing anything.
    holder.ActivateCannons();
    strafer.Hurt(1000, {2, 0, 0});
    EXPECT_FALSE(holder.isActivated());
    EXPECT_FALSE(shown("StraferPath"));
    EXPECT_EQ(world.find("Strafer")->getComponent<PathFollower>(), nullptr);
}

TEST_F(Fliers, BomberDropsOverThePlayerAndReloads) {
    load("flier_weapons.json");
    frames(2);
    FlyEnemyBomb& bomber = flier<FlyEnemyBomb>("Bomber");
    auto& jet = *world.find("Bomber/Jet")->getComponent<ParticleSystem>();
    EXPECT_TRUE(jet.isPlaying()) << "a bomber's jets burn while it waits";
    play();
    place("Bomber", {-2, 6, 0});
    frames(2);
    ASSERT_TRUE(bomber.isAlive());

    // The bomber hovers at (-2, 6, 0); heights do not count.
    place("Player", {-2 + 2.6f, 0, 0});
    frames(10);
    EXPECT_EQ(copiesOf("TestBomb"), 0u) << "2.6 away";
    // Across the ground dx is 0 and dz is 2.5, just equal to the drop distance, which counts as in
    // range. The height difference of 36 plays no part.
    place("Player", {-2, -30, 2.5f});
    frame();
    EXPECT_EQ(copiesOf("TestBomb"), 1u) << "2.5 away, far below";
    const auto drops = world.events().recorded("bomb dropped");
    ASSERT_EQ(drops.size(), 1u);
    Object* bomb = world.find(std::string(drops[0]["bomb"]));
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->transform().rotation(), quat(1, 0, 0, 0));

    // Removed 4 s after the drop, gone off or not.
    seconds(3.9f);
    // At 3.9 s after the drop the bomb still exists, at 4.1 s it is gone. The next drop is due at
    // 5 s, so these lookups cannot pick up a newer bomb.
    EXPECT_NE(world.find(std::string(drops[0]["bomb"])), nullptr);
    seconds(0.2f);
    EXPECT_EQ(world.find(std::string(drops[0]["bomb"])), nullptr);

    // Staying in range: one drop every 5 s.
    seconds(6);  // 10.1 s after the first
    // Drops at 0, 5 and 10 s; 3.9 + 0.2 + 6 gives 10.1 s, just past the third.
    EXPECT_EQ(copiesOf("TestBomb"), 3u);
}

TEST_F(Fliers, NothingHappensUnlessTheLevelIsPlayed) {
    load("flier_weapons.json");
    place("Player", {0, 0, -3});
    frames(30);
    EXPECT_FALSE(flier<FlyEnemy>("Gunner").isInited()) << "on screen, but the level waits";
    EXPECT_FALSE(world.find("Gunner")->getComponent<RotateAnimation>()->enabled());
    EXPECT_EQ(copiesOf("EnemyBullet"), 0u);

    play();
    // One paused frame is enough: the pause is expected to outlast it through the seconds stepped
    // below.
    frame({}, true);  // paused
    ASSERT_TRUE(flier<FlyEnemy>("Gunner").isAlive());
    world.events().clearRecorded();
    place("Strafer", {2, 0, 0});
    place("Bomber", {-2, 6, 0});
    // Straight below the bomber, a ground distance of 0, and later in front of the gunner: each
    // position would set off one of the two if the level ran.
    place("Player", {-2, 0, 0});
    seconds(2);
    place("Player", {0, 0, -3});
    seconds(2);
    EXPECT_EQ(copiesOf("EnemyBullet"), 0u);
    EXPECT_EQ(copiesOf("TestBomb"), 0u);
    EXPECT_FALSE(flier<FlyEnemy>("Strafer").isInited());
    EXPECT_EQ(count("enemy activated"), 0u);
    EXPECT_EQ(count("enemy missed"), 0u);
}

TEST_F(Fliers, TemplatesAreFliersAnAircraftDiesTouching) {
    struct Case {
        const char* file;
        bool armed, bomber;
    };
    for (const Case& c : {Case{"templates/flier_simple.json", false, false},
                          Case{"templates/flier_armed.json", true, false},
                          Case{"templates/flier_sighted.json", true, false},
                          Case{"templates/bomber.json", false, true}}) {
        SCOPED_TRACE(c.file);
        std::string error;
        Object* original = loadTemplate(world, c.file, error);
        ASSERT_NE(original, nullptr) << error;
        Object* copy = world.instantiate(*original, {0, 0, 0}, quat(1, 0, 0, 0));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->tag(), "Enemy");
        auto* enemy = copy->getComponent<SimpleFlyEnemy>();
        ASSERT_NE(enemy, nullptr);
        EXPECT_NE(enemy->mainRenderer.get(), nullptr);
        EXPECT_NE(copy->getComponent<PathFollower>(), nullptr);
        if (c.armed) {
            EXPECT_NE(copy->getComponent<FlyEnemy>()->cannonHolder.get(), nullptr);
        }
        if (c.bomber) {
            EXPECT_NE(copy->getComponent<FlyEnemyBomb>()->bombTemplate.get(), nullptr);
        }
        const auto colliders = copy->getComponentsInChildren<Collider>(true);
        // Without this the loop below would pass on a template with no colliders.
        ASSERT_FALSE(colliders.empty());
        for (const Collider* col : colliders) EXPECT_TRUE(touchesEnemyOfKind<SimpleFlyEnemy>(*col));
        world.remove(*copy);
    }
}

TEST_F(Fliers, AircraftTouchingAFlierIsDestroyedButNotByOtherEnemies) {
    struct Case {
        const char* enemy;
        bool destroys;
    };
    for (const Case& c :
         {Case{"templates/target_bunker.json", false}, Case{"templates/flier_simple.json", true},
          Case{"templates/flier_armed.json", true}, Case{"templates/bomber.json", true}}) {
        SCOPED_TRACE(c.enemy);
        load("vehicle_air.json");
        play();
        Object* aircraft = world.find("Aircraft");
        ASSERT_NE(aircraft, nullptr);
        std::string error;
        Object* original = loadTemplate(world, c.enemy, error);
        ASSERT_NE(original, nullptr) << error;
        // Put right on top of the aircraft, so they overlap from the start and need no flight to
        // meet.
        world.instantiate(*original, aircraft->transform().position(), quat(1, 0, 0, 0));
        frames(5);
        // Matters most for the bunker: without a recorded contact, an undamaged aircraft would
        // prove nothing.
        EXPECT_GT(count("collision entered"), 0u) << "they touched";
        EXPECT_EQ(count("vehicle destroyed"), c.destroys ? 1u : 0u);
    }
}

}  // namespace
}  // namespace tf
