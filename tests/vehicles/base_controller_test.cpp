#include "vehicles/base_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/game_camera.h"
#include "platform/fx/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/store.h"
#include "progress/saved_keys.h"
#include "support/fields.h"
#include "vehicle_world.h"
#include "vehicles/life_bar.h"
#include "weapons/bomb.h"
#include "weapons/cannon_holder.h"

using namespace tf;
using test::AirWorld;
using test::fieldOf;

namespace {

bool isAlive(BaseController& v) {
    return fieldOf<bool>(v, "isAlive");
}
float freeSpeedOf(BaseController& v) {
    return fieldOf<float>(v, "freeSpeed");
}

// Puts a trigger of the scene where the vehicle is, so that the next step finds the contact.
void moveOntoVehicle(AirWorld& world, const char* name) {
    world.w.find(name)->transform().setPosition(world.position());
}

}  // namespace

// The vehicle survives a hit only while the life left is above 0: the display, the flash and
// the sparks at the hit point go with a survived hit; exactly 0 destroys, as does less.
TEST(VehicleCore, HitsKeepOrDestroyByTheLifeLeft) {
    struct Case {
        float life;
        int damage;
        bool survives;
        const char* shown;
    };
    for (auto c : {Case{10, 1, true, "90"}, Case{1.5f, 1, true, "5"}, Case{1, 1, false, "0"},
                   Case{10, 10, false, "0"}, Case{3, 7, false, "0"}}) {
        SCOPED_TRACE(testing::Message() << c.life << " hit for " << c.damage);
        AirWorld world;
        ASSERT_TRUE(world.loaded);
        world.startPlay();
        BaseController& v = world.air();
        v.life = c.life;
        const vec3 hitPoint = world.position() + vec3(0.3f, 0, 0.2f);
        v.Hurt(c.damage, hitPoint);
        world.frames(30);

        EXPECT_FLOAT_EQ(v.life, c.life - float(c.damage));
        EXPECT_EQ(world.shown(), c.shown);
        EXPECT_EQ(isAlive(v), c.survives);
        auto hurt = world.w.events().recorded("vehicle hurt");
        ASSERT_EQ(hurt.size(), 1u);
        EXPECT_EQ(hurt[0]["damage"], c.damage);
        EXPECT_FLOAT_EQ(hurt[0]["life"].get<float>(), c.life - float(c.damage));

        Object* sparks = world.w.find("Sparkles");
        MeshRenderer* model = world.vehicle().findChild("Model")->getComponent<MeshRenderer>();
        if (c.survives) {
            ASSERT_TRUE(sparks);
            EXPECT_EQ(sparks->transform().position(), hitPoint);
            // Red over 0.2 s, then back to white over the next 0.2 s.
            EXPECT_EQ(world.count("tween finished"), 2u);
            EXPECT_EQ(model->color, (Color{1, 1, 1, 1}));
            EXPECT_TRUE(model->enabled());
            EXPECT_EQ(world.count("vehicle destroyed"), 0u);
            EXPECT_EQ(world.game().isPlaying(), true);
            world.frames(100);
            EXPECT_FALSE(world.w.find("Sparkles")) << "sparks last 2 s";
        } else {
            EXPECT_FALSE(sparks);
            EXPECT_EQ(world.count("vehicle destroyed"), 1u);
        }
    }
}

// Destruction: the vehicle stops and vanishes where it is (renderers, colliders and effects
// off, the object kept), an explosion appears, its sound plays, the level is lost. Later hits
// lower the life and show 0 without a second ending.
TEST(VehicleCore, DestructionIsFinal) {
    AirWorld world;
    ASSERT_TRUE(world.loaded);
    world.w.find("Main Camera")->getComponent<GameCamera>()->speed = 100;
    world.startPlay();
    BaseController& v = world.air();
    ASSERT_GT(world.body().velocity().z, 0);
    const vec3 where = world.position();
    v.Hurt(10);
    world.frames(2);

    EXPECT_FALSE(isAlive(v));
    EXPECT_EQ(world.body().velocity(), vec3(0));
    EXPECT_TRUE(world.vehicle().alive());
    for (auto* r : world.vehicle().getComponentsInChildren<MeshRenderer>(true))
        EXPECT_FALSE(r->enabled());
    for (auto* c : world.vehicle().getComponentsInChildren<Collider>(true))
        EXPECT_FALSE(c->enabled());
    EXPECT_FALSE(world.vehicle().findChild("Trail")->getComponent<ParticleSystem>()->isEmitting());
    Object* blast = world.w.find("VehicleExplosion");
    ASSERT_TRUE(blast);
    EXPECT_NEAR(glm::length(blast->transform().position() - where), 0, 0.05f);
    auto sounds = world.w.events().recorded("sound played");
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(),
                            [](auto& e) { return e["object"] == "Aircraft"; }),
              1);
    auto ends = world.w.events().recorded("level end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["win"], false);
    EXPECT_FALSE(world.w.find("Sparkles")) << "no sparks without a hit point";

    v.Hurt(2, where);
    world.frames(1);
    EXPECT_FLOAT_EQ(v.life, -2);
    EXPECT_EQ(world.shown(), "0");
    EXPECT_FALSE(world.w.find("Sparkles"));
    EXPECT_EQ(world.count("vehicle destroyed"), 1u);
    EXPECT_EQ(world.count("level end"), 1u);
    world.frames(130);
    EXPECT_FALSE(world.w.find("VehicleExplosion")) << "the explosion lasts 2 s";
}

TEST(VehicleCore, ExplosionIsSilentWithSoundOff) {
    AirWorld world;
    ASSERT_TRUE(world.loaded);
    world.w.store().set(kSound, 0);
    world.startPlay();
    world.air().Hurt(10);
    world.frames(2);
    EXPECT_EQ(world.count("vehicle destroyed"), 1u);
    EXPECT_EQ(world.count("sound played"), 0u);
}

// A life pickup adds 30 % of the maximum, capped at the maximum.
TEST(VehicleCore, LifePickupAddsThirtyPercentCapped) {
    struct Case {
        float before, after;
        const char* shown;
    };
    for (auto c : {Case{4, 7, "70"}, Case{8, 10, "100"}, Case{7, 10, "100"}, Case{10, 10, "100"},
                   Case{0.5f, 3.5f, "35"}}) {
        AirWorld world;
        ASSERT_TRUE(world.loaded);
        world.startPlay();
        world.air().life = c.before;
        world.air().IncreaseLife();
        EXPECT_FLOAT_EQ(world.air().life, c.after) << c.before;
        EXPECT_EQ(world.shown(), c.shown) << c.before;
    }
}

// Each bomb blast hurts once, for the class-wide bomb power, however long the vehicle stays in
// it: its collider goes off at the first contact. A second blast hurts again.
TEST(VehicleCore, EachBombBlastHurtsOnce) {
    AirWorld world;
    ASSERT_TRUE(world.loaded);
    world.startPlay();
    BaseController& v = world.air();
    moveOntoVehicle(world, "BombBlastA");
    world.frames(20);
    EXPECT_FLOAT_EQ(v.life, 10.0f - float(Bomb::power));
    EXPECT_FALSE(world.w.find("BombBlastA")->getComponent<Collider>()->enabled());
    EXPECT_EQ(world.shown(), "50");
    EXPECT_EQ(world.count("vehicle hurt"), 1u);

    moveOntoVehicle(world, "BombBlastB");
    world.frames(20);
    EXPECT_EQ(world.count("vehicle hurt"), 2u);
    EXPECT_FLOAT_EQ(v.life, 0);
    EXPECT_FALSE(isAlive(v)) << "exactly 0 destroys";
}

// The end marker ends the level as won, once; every contact raises the free speed by half again
// and the vehicle's guns stop. A destruction afterwards (a late bullet) keeps the win.
TEST(VehicleCore, EndMarkerWinsOnceAndRaisesFreeSpeed) {
    AirWorld world;
    ASSERT_TRUE(world.loaded);
    world.w.find("Main Camera")->getComponent<GameCamera>()->speed = 100;
    world.startPlay();
    BaseController& v = world.air();
    ASSERT_TRUE(v.getCannonHolder());
    EXPECT_TRUE(v.getCannonHolder()->isActivated());
    EXPECT_FLOAT_EQ(freeSpeedOf(v), 100);

    moveOntoVehicle(world, "LevelEnd");
    world.frames(3);
    EXPECT_EQ(world.count("vehicle reached end"), 1u);
    EXPECT_FLOAT_EQ(freeSpeedOf(v), 150);
    EXPECT_FALSE(v.getCannonHolder()->isActivated());
    auto ends = world.w.events().recorded("level end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["win"], true);

    world.w.find("LevelEnd")->transform().setPosition(world.position() + vec3(0, 0, 50));
    world.frames(3);
    moveOntoVehicle(world, "LevelEnd");
    world.frames(3);
    EXPECT_EQ(world.count("vehicle reached end"), 2u);
    EXPECT_FLOAT_EQ(freeSpeedOf(v), 225);

    v.Hurt(10);
    world.frames(1);
    EXPECT_EQ(world.count("vehicle destroyed"), 1u);
    ASSERT_EQ(world.count("level end"), 1u);
    EXPECT_EQ(world.w.events().recorded("level end")[0]["win"], true);
}

// The bought upgrades pick the one cannon set that fires; the others are hidden. A level the
// scene has no set for leaves the aircraft flying unarmed.
TEST(VehicleCore, UpgradeLevelPicksTheCannonSet) {
    struct Case {
        std::vector<int> bought;
        int chosen;  // -1: no set at that level
    };
    for (const auto& c :
         {Case{{}, 0}, Case{{1, 2, 3}, 3}, Case{{2}, 2}, Case{{4}, 4}, Case{{5}, -1}}) {
        SCOPED_TRACE(testing::Message() << "chosen " << c.chosen);
        AirWorld world;
        ASSERT_TRUE(world.loaded);
        for (int u : c.bought) world.w.store().set(upgradeKey(1, u), 1);
        world.w.find("Main Camera")->getComponent<GameCamera>()->speed = 100;
        world.startPlay();
        BaseController& v = world.air();
        EXPECT_EQ(v.upgrade, c.chosen < 0 ? 5 : c.chosen);
        for (int i = 0; i < 5; ++i) {
            Object* set = world.vehicle().findChild("Guns" + std::to_string(i));
            EXPECT_EQ(set->activeSelf(), i == c.chosen) << i;
            EXPECT_EQ(set->getComponent<CannonHolder>()->isActivated(), i == c.chosen) << i;
        }
        EXPECT_EQ(v.getCannonHolder() != nullptr, c.chosen >= 0);
        // Armed or not, it flies and can take the fire-rate and life pickups.
        v.IncreaseFireSpeed();
        moveOntoVehicle(world, "LevelEnd");
        world.frames(5);
        EXPECT_EQ(world.count("level end"), 1u);
        EXPECT_GT(world.body().velocity().z, 0);
    }
}

// Scenes, dumps and copies go by the registration: names, access and order as declared, with
// the construction defaults (the aircraft adds its own after the core's).
TEST(VehicleCore, RegistersItsFieldsInDeclarationOrder) {
    const std::vector<std::string> core{
        "pub life",     "pub sparklesTemplate", "pub explosionTemplate", "pub cannonHolders",
        "pub upgrade",  "priv cannonHolder",    "priv gamePlay",         "priv freeSpeed",
        "priv lifeBar", "priv isAlive"};
    std::vector<std::string> air = core;
    for (const char* n : {"pub moveSpeed", "priv rotationSpeed", "priv maxAngle", "priv movePoint",
                          "priv oldPoint", "priv currentPoint", "priv isMoving"})
        air.push_back(n);
    BaseController base;
    AirController aircraft;
    LifeBar bar;
    EXPECT_EQ(test::registeredFields(base), core);
    EXPECT_EQ(test::registeredFields(aircraft), air);
    EXPECT_EQ(test::registeredFields(bar),
              (std::vector<std::string>{"priv percentsText", "priv maxLife"}));

    EXPECT_EQ(aircraft.life, 10);
    EXPECT_EQ(aircraft.upgrade, 0);
    EXPECT_EQ(aircraft.moveSpeed, 500);
    EXPECT_EQ(fieldOf<float>(aircraft, "freeSpeed"), 0);
    EXPECT_TRUE(fieldOf<bool>(aircraft, "isAlive"));
    EXPECT_EQ(fieldOf<float>(aircraft, "rotationSpeed"), 10);
    EXPECT_EQ(fieldOf<float>(aircraft, "maxAngle"), 20);
    EXPECT_FALSE(fieldOf<bool>(aircraft, "isMoving"));
    EXPECT_EQ(fieldOf<vec3>(aircraft, "movePoint"), vec3(0));
}
