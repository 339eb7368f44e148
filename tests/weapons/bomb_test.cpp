// Bombs: the push on release, detonation on anything but an enemy, once however many contacts
// start together, the explosion and the growing blast that hurts the vehicle once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "vehicles/vehicle_world.h"
#include "weapons/bomb.h"

namespace tf {
namespace {

using test::AirWorld;

struct BombWorld : AirWorld {
    BombWorld() : AirWorld("bomb_scene.json") {}

    Object& named(const std::string& name) const {
        for (Object* o : w.allObjects())
            if (o->name() == name) return *o;
        ADD_FAILURE() << "no object " << name;
        return *w.allObjects().front();
    }
    // Lets a waiting bomb go at a point.
    Bomb& drop(const std::string& name, vec3 at) {
        Object& o = named(name);
        o.transform().setPosition(at);
        o.setActive(true);
        return *o.getComponent<Bomb>();
    }
    void place(const std::string& name, vec3 at) const { named(name).transform().setPosition(at); }
    size_t blasts() const { return w.findAllWithTag("Bomb").size(); }
    size_t hurts() { return count("vehicle hurt"); }
};

// A bomb falling onto the vehicle detonates there: one explosion, one blast at the bomb's
// place, the vehicle hurt once for the bomb power; the bomb goes dark and still, and every
// piece leaves on its own clock (blast 1 s, explosion 3 s, bomb 4 s).
TEST(Bomb, OnTheVehicleDetonatesOnceAndEachPieceLeavesOnItsClock) {
    BombWorld world;
    ASSERT_TRUE(world.loaded);
    world.startPlay();
    const float lifeBefore = world.air().life;
    Bomb& bomb = world.drop("BombA", world.position() + vec3(0, 1.5f, 0));
    Object& self = bomb.object();
    const Ref<Bomb> kept(&bomb);
    world.frames(30);

    ASSERT_TRUE(bomb.detonated());
    EXPECT_EQ(world.count("bomb detonated"), 1u);
    EXPECT_EQ(world.hurts(), 1u);
    EXPECT_FLOAT_EQ(world.air().life, lifeBefore - float(Bomb::power));
    ASSERT_EQ(world.blasts(), 1u);
    Object& blast = *world.w.findWithTag("Bomb");
    EXPECT_TRUE(blast.getComponent<Collider>()->isTrigger);
    EXPECT_NEAR(glm::length(blast.transform().position() - world.position()), 0.45f, 0.3f);
    for (auto* r : self.getComponentsInChildren<MeshRenderer>()) EXPECT_FALSE(r->enabled());
    for (auto* c : self.getComponentsInChildren<Collider>()) EXPECT_FALSE(c->enabled());
    EXPECT_EQ(self.getComponent<Rigidbody>()->velocity(), vec3(0));
    ASSERT_NE(world.w.find("Explosion"), nullptr);

    world.frames(30);  // the blast grows to its full size by 0.5 s...
    ASSERT_EQ(world.blasts(), 1u);
    EXPECT_NEAR(world.w.findWithTag("Bomb")->transform().localScale().x, 3, 1e-3);
    world.frames(40);  // ...and is gone after 1 s
    EXPECT_EQ(world.blasts(), 0u);
    EXPECT_NE(world.w.find("Explosion"), nullptr);
    EXPECT_TRUE(kept);
    world.frames(130);  // 3.3 s
    EXPECT_EQ(world.w.find("Explosion"), nullptr);
    EXPECT_TRUE(kept);
    world.frames(50);  // 4.1 s
    EXPECT_FALSE(kept);
    EXPECT_EQ(world.hurts(), 1u);
}

// Release pushes the bomb down on top of gravity for one step (150 units of force on a mass of
// 1 for 0.02 s: 3 units per second), and only once: afterwards gravity alone speeds it up.
TEST(Bomb, ReleaseAddsOneStepOfPush) {
    BombWorld world;
    ASSERT_TRUE(world.loaded);
    world.startPlay();
    Bomb& bomb = world.drop("BombB", {40, 500, 0});
    const double t0 = world.w.clock().time();
    const Rigidbody& body = *bomb.object().getComponent<Rigidbody>();
    world.frames(12);
    const float v1 = body.velocity().y;
    const double t1 = world.w.clock().time();
    world.frames(30);
    const float v2 = body.velocity().y;
    const double t2 = world.w.clock().time();
    const float gravity = float((v2 - v1) / (t2 - t1));
    EXPECT_LT(gravity, -1.f);
    EXPECT_NEAR(v1 - gravity * float(t1 - t0), -3.f, 0.5f);
    EXPECT_FALSE(bomb.detonated());
}

// Enemies never set a bomb off, the bomber included; the ground does, wherever it is.
TEST(Bomb, EnemiesDoNotDetonateItTheGroundDoes) {
    BombWorld world;
    ASSERT_TRUE(world.loaded);
    world.startPlay();
    world.place("Bomber", {30, 20, 0});
    Bomb& onEnemy = world.drop("BombA", {30, 21, 0});
    world.frames(60);
    EXPECT_FALSE(onEnemy.detonated());
    EXPECT_EQ(world.blasts(), 0u);
    EXPECT_EQ(world.count("bomb detonated"), 0u);
    EXPECT_TRUE(onEnemy.object().getComponent<Collider>()->enabled());

    world.place("Ledge", {-30, 20, 0});
    Bomb& onGround = world.drop("BombB", {-30, 21, 0});
    world.frames(30);
    EXPECT_TRUE(onGround.detonated());
    EXPECT_EQ(world.blasts(), 1u);
    auto events = world.w.events().recorded("bomb detonated");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["on"], "Ledge");
}

// A bomb that meets two colliders in the same step makes one explosion and one blast, and so
// does any contact still reaching it after it has gone off.
TEST(Bomb, TwoContactsInOneStepMakeOneBlast) {
    BombWorld world;
    ASSERT_TRUE(world.loaded);
    world.startPlay();
    world.place("SlabA", {-0.5f, 20, 30});
    world.place("SlabB", {0.5f, 20, 30});
    Bomb& bomb = world.drop("BombA", {0, 20.6f, 30});
    world.frames(20);
    EXPECT_TRUE(bomb.detonated());
    EXPECT_EQ(world.count("bomb detonated"), 1u);
    EXPECT_EQ(world.blasts(), 1u);
    size_t explosions = 0;
    for (Object* o : world.w.allObjects())
        if (o->name() == "Explosion") ++explosions;
    EXPECT_EQ(explosions, 1u);

    bomb.onCollisionEnter(*world.named("SlabB").getComponent<Collider>());
    world.frames(1);
    EXPECT_EQ(world.count("bomb detonated"), 1u);
    EXPECT_EQ(world.blasts(), 1u);
}

// A bomb landing beside the vehicle hurts it only if the vehicle is within the grown blast
// (0.5 × radius = 1.5 units), and then once, for the bomb power as it is at the touch: a
// power changed after the blast appeared is the one that counts.
TEST(Bomb, BlastBesideTheVehicleHurtsOnceWithinItsReach) {
    struct Case {
        float offset;  // ledge centre from the vehicle, across; the vehicle's box is 1 wide
        size_t hurts;
    };
    const Case cases[] = {{1.6f, 1}, {1.9f, 1}, {2.8f, 0}};
    for (const Case& c : cases) {
        BombWorld world;
        ASSERT_TRUE(world.loaded);
        world.startPlay();
        const vec3 v = world.position();
        world.place("Ledge", v + vec3(c.offset, -0.1f, 0));
        world.drop("BombA", v + vec3(c.offset, 0.5f, 0));
        const float lifeBefore = world.air().life;
        const int32_t power = Bomb::power;
        for (int i = 0; i < 60 && world.blasts() == 0; ++i) world.frames(1);
        ASSERT_EQ(world.blasts(), 1u) << c.offset;
        Bomb::power = 3;
        world.frames(90);
        Bomb::power = power;
        EXPECT_EQ(world.hurts(), c.hurts) << c.offset;
        EXPECT_FLOAT_EQ(world.air().life, lifeBefore - 3.f * float(c.hurts)) << c.offset;
    }
}

// A bomb with no explosion, no renderer, no sound and a broken radius still detonates
// cleanly: the blast stays at its starting size and leaves after 1 s.
TEST(Bomb, BareBombWithBrokenRadiusDetonatesQuietly) {
    BombWorld world;
    ASSERT_TRUE(world.loaded);
    world.startPlay();
    world.place("Ledge", {60, 20, 0});
    Bomb& bomb = world.drop("BareBomb", {60, 20.5f, 0});
    world.frames(40);
    ASSERT_TRUE(bomb.detonated());
    ASSERT_EQ(world.blasts(), 1u);
    EXPECT_EQ(world.w.findWithTag("Bomb")->transform().localScale(), vec3(1));
    world.frames(40);
    EXPECT_EQ(world.blasts(), 0u);
}

// The game's own bomb meets the vehicle's layer and goes off on the ground with its explosion
// and its blast sound; the pickups' layer stays clear of the vehicle and of the bounds, so a
// star is neither pushed nor held by them.
TEST(Bomb, ShippedTemplateGoesOffWithItsExplosionAndSound) {
    BombWorld world;
    ASSERT_TRUE(world.loaded);
    world.startPlay();
    std::string error;
    Object* original = loadTemplate(world.w, "templates/bomb.json", error);
    ASSERT_NE(original, nullptr) << error;
    const Layers& l = layers();
    EXPECT_TRUE(l.collides(original->layer(), l.byName("Player")));
    EXPECT_FALSE(l.collides(l.byName("Bonus"), l.byName("Player")));
    EXPECT_FALSE(l.collides(l.byName("Bonus"), l.byName("Bound")));

    world.place("Ledge", {-60, 20, 0});
    Object* copy = world.w.instantiate(*original, {-60, 21, 0}, quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    Bomb& bomb = *copy->getComponent<Bomb>();
    EXPECT_EQ(bomb.radius, 3);
    world.frames(40);
    ASSERT_TRUE(bomb.detonated());
    EXPECT_NE(world.w.find("BombExplosion"), nullptr);
    bool blastSound = false;
    for (const auto& e : world.w.events().recorded("sound played"))
        blastSound = blastSound || e.value("sound", "") == "bomb_blast";
    EXPECT_TRUE(blastSound);
    world.frames(60 * 3);
    EXPECT_EQ(world.w.find("BombExplosion"), nullptr);
}

}  // namespace
}  // namespace tf
