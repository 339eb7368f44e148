// Homing missiles on a small level seen from above: the target chosen at launch (the nearest
// live one ahead within reach, else the nearest live one behind that is on screen and in
// sight), the turn of at most 5 degrees per step, a target removed or hidden in flight, the
// spent missile stopping and fading, and its lifetimes.
#include "weapons/homing_missile.h"

#include <optional>

#include "enemies/base_enemy.h"
#include "platform/fx/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "weapons/cannon.h"
#include "weapons_world.h"

namespace tf {
namespace {

constexpr vec3 kParked{200, 0, 200};  // off screen and far out of reach

struct Homing : test::WeaponsWorld {
    // Loads the fixture and lets six frames pass. The result is false if loading failed, so each
    // test asserts it before touching the scene.
    bool open() {
        if (!load("weapons_homing.json")) return false;
        run(0.1f);  // A and B come on screen and wake up; the sleeper never does
        return true;
    }
    // No position means the parked spot, where an object can be neither chosen nor hit. The name
    // must exist in the fixture, since the lookup is used directly.
    void place(const char* name, std::optional<vec3> at) {
        world.find(name)->transform().setPosition(at.value_or(kParked));
    }
    // A missile made at the origin facing +z and launched.
    HomingMissile& launch(int power = 1) {
        // Clones the template the launcher's cannon would fire. The quaternion is the identity (w
        // comes first), which leaves the missile facing +z.
        Object* copy = world.instantiate(*get<Cannon>("Launcher").bulletTemplate.get(), vec3(0),
                                         quat(1, 0, 0, 0));
        auto* missile = copy->getComponent<HomingMissile>();
        missile->SetPower(power);
        // The target is picked in this call, so a test must put everything in place, and let a
        // frame pass, before it launches.
        missile->Move();
        return *missile;
    }
    void step() { frame(0.02f); }  // exactly one physics step
};

// Angle in degrees between two directions, both of unit length. Rounding can push their dot
// product a hair past 1, where acos gives NaN, hence the clamp.
float turned(vec3 a, vec3 b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
}

TEST(HomingTarget, NearestLiveAheadFirstThenOnScreenInSightBehind) {
    struct Case {
        const char* what;
        // An enemy without a position is parked; a wall without one goes 100 behind the origin,
        // farther than the enemies placed there, so it blocks no line to them.
        std::optional<vec3> a, b, sleeper, wall;
        bool hideA;
        // Null means that no target may be chosen.
        const char* chosen;
    };
    const std::nullopt_t none = std::nullopt;
    // Two rows close in on the reach: 31.5 ahead is still taken, while (15, 0, -28) is the root of
    // 225 + 784, about 31.8 away, and is not. The abeam row has a dot product of 0 with the
    // heading; it counts as ahead and so beats B, which is only 5 away but behind.
    const Case cases[] = {
        {"two ahead at 10 and 20", vec3{0, 0, 10}, vec3{0, 0, 20}, none, none, false, "A"},
        {"two ahead at 20 and 10", vec3{0, 0, 20}, vec3{0, 0, 10}, none, none, false, "B"},
        {"the only one 40 ahead", vec3{0, 0, 40}, none, none, none, false, nullptr},
        {"just inside reach", vec3{0, 0, 31.5f}, none, none, none, false, "A"},
        {"an asleep one nearer ahead", vec3{0, 0, 15}, none, vec3{0, 0, 5}, none, false, "A"},
        {"abeam counts as ahead", vec3{10, 0, 0}, vec3{0, 0, -5}, none, none, false, "A"},
        {"ahead beats a nearer one behind", vec3{0, 0, 25}, vec3{1, 0, -5}, none, none, false, "A"},
        {"none ahead, one behind in sight", vec3{0, 0, -20}, none, none, none, false, "A"},
        {"the nearer of two behind", vec3{3, 0, -20}, vec3{-3, 0, -10}, none, none, false, "B"},
        {"behind, walled off", vec3{0, 0, -20}, none, none, vec3{0, 0, -10}, false, nullptr},
        {"behind, off screen", vec3{0, 0, -20}, none, none, none, true, nullptr},
        {"behind, asleep", none, none, vec3{0, 0, -10}, none, false, nullptr},
        {"behind, out of reach", vec3{15, 0, -28}, none, none, none, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a fresh world, so a missile or a hidden renderer from one row cannot
        // affect the next.
        Homing h;
        ASSERT_TRUE(h.open());
        h.place("A", c.a);
        h.place("B", c.b);
        h.place("Sleeper", c.sleeper);
        h.world.find("Wall")->transform().setPosition(c.wall.value_or(vec3{0, 0, -100}));
        // Only the drawing is switched off; A keeps its place within reach and in plain sight, so
        // being off screen is the one thing that rules it out.
        if (c.hideA) h.get<BaseEnemy>("A").mainRenderer->setEnabled(false);
        h.frame();  // the cameras see the new places
        // Read with no frame in between, so this is the choice made at launch and not a later one.
        Object* chosen = h.launch().homingTarget();
        if (c.chosen) {
            // Stops the whole test on null, because the next line reads the name.
            ASSERT_NE(chosen, nullptr);
            EXPECT_EQ(chosen->name(), c.chosen);
        } else {
            // The streamed part is evaluated only when the check fails, and then chosen is not
            // null, so reading its name is valid.
            EXPECT_EQ(chosen, nullptr) << chosen->name();
        }
    }
}

TEST(HomingFlight, TurnsAtMostFiveDegreesPerStepAtItsSpeed) {
    Homing h;
    ASSERT_TRUE(h.open());
    // Directly behind, the farthest a target can be from the heading.
    h.place("A", vec3{0, 0, -20});
    h.place("B", std::nullopt);
    h.frame();
    HomingMissile& m = h.launch();
    ASSERT_NE(m.homingTarget(), nullptr);
    Rigidbody& body = *m.object().getComponent<Rigidbody>();
    vec3 heading = m.transform().forward();
    // Twenty steps turn 100 degrees in all and cover 0.6 each (30 x 0.02). That leaves the missile
    // about 8 aside and 7 ahead of the origin with A still over 90 degrees off its heading, so no
    // step gets to make a smaller, final turn.
    for (int i = 0; i < 20; ++i) {
        h.step();
        // This step flew along the heading it began with, then turned.
        EXPECT_NEAR(glm::length(body.velocity()), 30, 1e-3) << i;
        EXPECT_LT(glm::distance(glm::normalize(body.velocity()), heading), 1e-4f) << i;
        const vec3 now = m.transform().forward();
        EXPECT_NEAR(turned(heading, now), 5, 0.01) << i << ": far from facing it, a full turn";
        heading = now;
    }
}

TEST(HomingFlight, WithoutATargetItFliesStraightOn) {
    Homing h;
    ASSERT_TRUE(h.open());
    // Beyond reach, as in the table of targets above. Ten steps of 0.6 only close the gap from 40
    // to 34, so A stays out of reach for the whole flight.
    h.place("A", vec3{0, 0, 40});
    h.place("B", std::nullopt);
    h.frame();
    HomingMissile& m = h.launch();
    for (int i = 0; i < 10; ++i) h.step();
    EXPECT_LT(glm::distance(m.object().getComponent<Rigidbody>()->velocity(), vec3(0, 0, 30)),
              1e-4f);
}

TEST(HomingFlight, ATargetRemovedInFlightLeavesItsHeadingAHiddenOneIsStillFollowed) {
    for (bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "removed" : "hidden");
        Homing h;
        ASSERT_TRUE(h.open());
        // About 63 degrees off the heading. The four steps before the heading is noted turn 20 of
        // them, which leaves ample angle for five more full turns.
        h.place("A", vec3{20, 0, 10});
        h.place("B", std::nullopt);
        h.frame();
        HomingMissile& m = h.launch();
        for (int i = 0; i < 3; ++i) h.step();
        // After the removal this reference must not be used; only the hidden branch below reads it
        // again.
        Object& a = *h.world.find("A");
        if (removed) {
            h.world.remove(a);
        } else {
            // Taken out of play the way a missed enemy is: nothing drawn or hit, still there.
            for (auto* r : a.getComponentsInChildren<MeshRenderer>()) r->setEnabled(false);
            for (auto* c : a.getComponentsInChildren<Collider>()) c->setEnabled(false);
        }
        // One step with the target gone or hidden comes before the heading is noted, so the
        // comparison covers only steps flown entirely in the new state.
        h.step();
        const vec3 heading = m.transform().forward();
        for (int i = 0; i < 5; ++i) h.step();
        if (removed) {
            EXPECT_EQ(m.homingTarget(), nullptr);
            EXPECT_LT(glm::distance(m.transform().forward(), heading), 1e-5f);
        } else {
            EXPECT_EQ(m.homingTarget(), &a);
            // Five full turns make 25 degrees; the limit of 20 leaves some slack.
            EXPECT_GT(turned(heading, m.transform().forward()), 20);
        }
    }
}

TEST(HomingFlight, ASpentMissileStopsFadesAndGoesTwoSecondsLater) {
    Homing h;
    ASSERT_TRUE(h.open());
    h.place("A", vec3{0, 0, 6});
    h.place("B", std::nullopt);
    h.frame();
    HomingMissile& m = h.launch(7);
    // Turns false once the object is gone, which the plain reference m cannot show. Nothing may go
    // through m after that.
    Ref<Object> missile(&m.object());
    BaseEnemy& a = h.get<BaseEnemy>("A");
    // At speed 30 the 6 units take about 0.2 s. The cap of 60 frames makes a miss fail at the next
    // check instead of looping for good.
    for (int i = 0; i < 60 && m.active(); ++i) h.frame();
    ASSERT_FALSE(m.active());
    // The launch power of 7 is taken from a life of 100.
    EXPECT_FLOAT_EQ(a.life, 93);
    h.step();
    EXPECT_EQ(m.object().getComponent<Rigidbody>()->velocity(), vec3(0));
    EXPECT_FALSE(m.object().findChild("Model")->getComponent<MeshRenderer>()->enabled());
    EXPECT_EQ(m.object().findChild("Trail")->getComponent<ParticleSystem>()->emissionRate, 0);
    // Together with the step above this is about 1.82 s after the hit, and the missile must still
    // exist; the later 0.2 s brings it to about 2.02 s, when it must be gone.
    h.run(1.8f);
    ASSERT_TRUE(missile);
    EXPECT_FLOAT_EQ(a.life, 93) << "resting over its target, a spent missile never hits again";
    h.run(0.2f);
    EXPECT_FALSE(missile);
}

TEST(HomingFlight, UnspentItGoesAfterTenSecondsLaunchedAlongADirectionItStaysPut) {
    Homing h;
    ASSERT_TRUE(h.open());
    h.place("A", std::nullopt);
    h.place("B", std::nullopt);
    h.frame();
    Ref<Object> flying(&h.launch().object());

    // An enemy cannon launches along a direction, which a missile ignores.
    Cannon& launcher = h.get<Cannon>("Launcher");
    launcher.isEnemyCannon = true;
    // The launcher serves as its own muzzle, so the missile appears at the launcher's position,
    // which the check further down expects to be the origin.
    launcher.bulletPositions = {Ref<Object>(&launcher.object())};
    launcher.Fire();
    HomingMissile* idle = nullptr;
    // Both missiles are in the world now. The one launched above is active, so the inactive one is
    // the cannon's.
    for (HomingMissile* m : h.world.findComponents<HomingMissile>())
        if (!m->active()) idle = m;
    ASSERT_NE(idle, nullptr);
    Ref<Object> stuck(&idle->object());
    h.run(1);
    EXPECT_EQ(idle->object().getComponent<Rigidbody>()->velocity(), vec3(0));
    EXPECT_EQ(idle->transform().position(), vec3(0));

    // With the second already run this makes 9.8 s, just short of the lifetime; the 0.3 s that
    // follows passes it at 10.1 s. Both missiles were made before the first of these frames, so
    // one pair of checks covers them.
    h.run(8.8f);
    EXPECT_TRUE(flying);
    EXPECT_TRUE(stuck);
    h.run(0.3f);
    EXPECT_FALSE(flying);
    EXPECT_FALSE(stuck);
}

}  // namespace
}  // namespace tf
