// Pickups on a small level: what a destroyed enemy drops, where stars fly, collection through
// the vehicle, the miss rule, and what each pickup pays.
#include "level/bonus.h"
#include "level/pickup_drops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_types.h"
#include "hosts/headless/headless_host.h"
#include "level/game_camera.h"
#include "level/game_play.h"
#include "platform/core/world.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/data/state_dump.h"
#include "platform/data/template_library.h"
#include "platform/engine_setup.h"
#include "platform/fx/glow.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/store.h"
#include "vehicles/base_controller.h"

namespace tf {
namespace {

// Checks pickups from the draw that picks a drop to the reward it pays. The first test goes
// through the draw table alone; the others use the BonusLevel fixture, which loads a small scene,
// starts play with a touch and clears the recorded events. A test then makes a pickup from a
// template or through ShowBonus, lets frames run or calls GetBonus directly, and reads the outcome
// from the game's counters, the recorded events and the pickup's own components. Draws are made
// predictable by reseeding the world's generator just before ShowBonus.
TEST(BonusDraw, ThreeLifeTwoSpeedSixStarsInAHundred) {
    int life = 0, speed = 0, stars = 0, none = 0;
    for (int r = 1; r <= 100; ++r) {
        switch (bonusDropOf(r)) {
            case BonusDrop::Life:
                ++life;
                break;
            case BonusDrop::Speed:
                ++speed;
                break;
            case BonusDrop::Stars:
                ++stars;
                break;
            case BonusDrop::None:
                ++none;
                break;
        }
    }
    EXPECT_EQ(life, 3);
    EXPECT_EQ(speed, 2);
    EXPECT_EQ(stars, 6);
    EXPECT_EQ(none, 89);

    struct Case {
        int r;
        BonusDrop drop;
    };
    // Both sides of each band's edges: Life is 10 to 12, Speed 30 to 31 and Stars 50 to 55, which
    // makes 3 + 2 + 6 = 11 drops and leaves 89 draws empty. Values outside 1 to 100 (0 and 101)
    // also give None.
    for (auto c : {Case{9, BonusDrop::None}, Case{10, BonusDrop::Life}, Case{12, BonusDrop::Life},
                   Case{13, BonusDrop::None}, Case{29, BonusDrop::None}, Case{30, BonusDrop::Speed},
                   Case{31, BonusDrop::Speed}, Case{32, BonusDrop::None}, Case{49, BonusDrop::None},
                   Case{50, BonusDrop::Stars}, Case{55, BonusDrop::Stars},
                   Case{56, BonusDrop::None}, Case{0, BonusDrop::None}, Case{101, BonusDrop::None}})
        EXPECT_EQ(bonusDropOf(c.r), c.drop) << c.r;
}

// The level shared by the tests below. `host` is built on `world`, so `world` must be declared
// first. SetUp registers the component types before loading the scene that uses them, and a failed
// load is fatal, so the test body does not run on a half-built level.
struct BonusLevel : ::testing::Test {
    World world;
    HeadlessHost host{world, 480, 800};

    void SetUp() override {
        registerEngineComponents();
        registerGameComponents();
        installEngineSystems(world);
        world.log().setQuiet(true);
        world.events().setRecording(true);
        std::string error;
        ASSERT_TRUE(loadScene(world, TF_FIXTURES "/bonus_level.json", 1, error)) << error;
        // The first touch starts play: the clock runs and the vehicle's guns are armed.
        frame({Touch{0, {240, 300}, {0, 0}, TouchPhase::Began}});
        // Events from the load and the first touch are dropped, so the tests count from zero.
        world.events().clearRecorded();
    }

    // Runs one frame with exactly the given touches; called without arguments, nothing is touching
    // the screen.
    void frame(std::vector<Touch> touches = {}) {
        world.input().setFrame(std::move(touches), false);
        world.frame(HeadlessHost::kFrameTime);
    }
    // Rounds up to whole frames: it keeps stepping until the summed frame time reaches `s`.
    void seconds(float s) {
        for (float t = 0; t < s; t += HeadlessHost::kFrameTime) frame();
    }

    GamePlay& game() { return *world.findComponent<GamePlay>(); }
    GameCamera& camera() { return *world.findComponent<GameCamera>(); }
    BaseController& vehicle() { return *game().getPlayer(); }
    vec3 vehicleAt() { return vehicle().transform().position(); }
    // Reads a field of GamePlay by name through the state dump. It looks only at the object's
    // first component, so GamePlay has to stay first on that object in the fixture.
    int counter(const char* name) {
        return dumpObject(*world.find("GamePlay"))["components"][0]["fields"][name];
    }
    // Like counter(), this relies on component order: the component holding fireRate must be the
    // cannon's first.
    float fireRate(const char* cannon) {
        Object* o = world.find(std::string("Vehicle/Guns/") + cannon);
        return dumpObject(*o)["components"][0]["fields"]["fireRate"];
    }
    size_t events(const char* name) { return world.events().recorded(name).size(); }

    // A copy of one of the game's pickup templates at a point.
    Bonus& drop(const char* file, vec3 at) {
        // Any name other than "star" or "speed" falls through to the life template, so a misspelt
        // name gives a life pickup instead of an error.
        const TemplateRef& t = std::string(file) == "star"    ? game().starTemplate
                               : std::string(file) == "speed" ? game().speedTemplate
                                                              : game().lifeTemplate;
        Object* copy = world.instantiate(*t.get(), at, quat(1, 0, 0, 0));
        return *copy->getComponent<Bonus>();
    }
    // A point off the vehicle's track, far from it along x, at its height.
    vec3 aside(float dz = 0) { return vehicleAt() + vec3(8, 0, dz); }
    // A seed whose first draw of ShowBonus is `r`-like: the world's generator restarted so.
    void seedFor(BonusDrop want) {
        // Tries seeds in turn until one's first draw from the range gives the wanted drop, then
        // restarts the world's generator with it. Only the next draw is settled, so ShowBonus must
        // be called before anything else uses the generator.
        for (uint64_t seed = 1; seed < 10000; ++seed) {
            Random probe(seed);
            if (bonusDropOf(probe.range(1, 101)) == want) {
                world.random().reseed(seed);
                return;
            }
        }
        // FAIL returns from this helper only, which is why it is void; the calling test carries on
        // with the failure recorded.
        FAIL() << "no seed draws the drop";
    }
};

TEST_F(BonusLevel, TemplatesCarryTheirKindGlowColliderAndSound) {
    struct Case {
        const char* file;
        BonusType type;
        const char* sound;
    };
    for (auto c : {Case{"star", BonusType::Star, "pickup_star"},
                   Case{"speed", BonusType::Speed, "pickup_speed"},
                   Case{"life", BonusType::Life, "pickup_life"}}) {
        Bonus& b = drop(c.file, aside());
        Object& o = b.object();
        EXPECT_EQ(b.type, c.type) << c.file;
        EXPECT_EQ(o.tag(), "Bonus") << c.file;
        EXPECT_EQ(o.layer(), layers().byName("Bonus")) << c.file;
        ASSERT_NE(o.getComponent<MeshRenderer>(), nullptr) << c.file;
        EXPECT_NE(o.getComponent<MeshRenderer>()->mesh(), nullptr) << c.file;
        EXPECT_NE(o.getComponent<Glow>(), nullptr) << c.file;
        EXPECT_NE(o.getComponent<Collider>(), nullptr) << c.file;
        // The sound is read from the fifth component of the dump, so adding or reordering
        // components in a pickup template shifts this index.
        EXPECT_EQ(dumpObject(o)["components"][4]["fields"]["sound"], c.sound) << c.file;
        // A star gets its body when it is dropped, never from its template.
        if (c.type == BonusType::Star) {
            EXPECT_EQ(o.getComponent<Rigidbody>(), nullptr);
        }
    }
}

TEST_F(BonusLevel, DropsLieAtTheVehiclesHeightWithTheirTurn) {
    // The enemy's y of -4 differs from the vehicle's height on purpose: a drop keeps the enemy's x
    // and z but takes its y from the vehicle.
    const vec3 enemy{2, -4, 30};
    struct Case {
        BonusDrop drop;
        const char* name;
        float yaw;
    };
    for (auto c :
         {Case{BonusDrop::Life, "PickupLife", 180}, Case{BonusDrop::Speed, "PickupSpeed", 180}}) {
        seedFor(c.drop);
        game().ShowBonus(enemy);
        Object* o = world.find(c.name);
        ASSERT_NE(o, nullptr) << c.name;
        const vec3 p = o->transform().position();
        EXPECT_FLOAT_EQ(p.x, 2);
        EXPECT_FLOAT_EQ(p.y, vehicleAt().y);
        EXPECT_FLOAT_EQ(p.z, 30);
        // A half turn can be read back as 180 or -180, so only its size is compared.
        EXPECT_NEAR(std::abs(o->transform().eulerAngles().y), c.yaw, 0.01f) << c.name;
        world.remove(*o);
        frame();
    }
    // Both cases are counted together, as the events are not cleared inside the loop.
    ASSERT_EQ(events("pickup dropped"), 2u);
    EXPECT_EQ(world.events().recorded("pickup dropped")[0]["kind"], "Life");
    EXPECT_EQ(world.events().recorded("pickup dropped")[1]["kind"], "Speed");

    world.events().clearRecorded();
    seedFor(BonusDrop::None);
    game().ShowBonus(enemy);
    EXPECT_EQ(events("pickup dropped"), 0u);
}

TEST_F(BonusLevel, StarsFlyTowardsTheMiddleOfTheView) {
    const float middle = camera().transform().position().x;
    struct Case {
        float x;
        float sign;
    };
    // Stars fly towards the camera's x. Exactly at the middle they go to +x, while 0.01 to the
    // right of it already sends them to -x.
    for (auto c :
         {Case{middle, 1}, Case{middle + 0.01f, -1}, Case{middle + 5, -1}, Case{middle - 5, 1}}) {
        seedFor(BonusDrop::Stars);
        game().ShowBonus(vec3(c.x, 0, 40));
        std::vector<Rigidbody*> stars;
        // Other Bonus objects can be in the level, such as TinyPickup, so the stars are picked out
        // by name.
        for (Bonus* b : world.findComponents<Bonus>())
            if (b->object().name() == "PickupStar")
                stars.push_back(b->object().getComponent<Rigidbody>());
        ASSERT_GE(stars.size(), 3u) << c.x;
        ASSERT_LE(stars.size(), 6u) << c.x;
        frame();  // one fixed step applies the push
        for (Rigidbody* body : stars) {
            ASSERT_NE(body, nullptr);
            EXPECT_FALSE(body->useGravity);
            EXPECT_FLOAT_EQ(body->drag, 1);
            EXPECT_TRUE(body->freezeRotation);
            const vec3 v = body->velocity();
            EXPECT_GT(v.x * c.sign, 0) << c.x;
            EXPECT_GT(v.z, 0) << c.x;
            EXPECT_FLOAT_EQ(v.y, 0) << c.x;
            // A force of 30 to 100 for one step of 0.02 s on a mass of 1, then drag.
            EXPECT_LE(std::abs(v.x), 100 * 0.02f + 1e-4f) << c.x;
            // The weakest push gives 30 × 0.02 = 0.6, and the factor 0.9 lowers the limit to 0.54
            // to leave room for one step of drag.
            EXPECT_GE(std::abs(v.x), 30 * 0.02f * 0.9f) << c.x;
        }
        // This case's stars are removed so that the next case counts and measures only its own.
        for (Bonus* b : world.findComponents<Bonus>())
            if (b->object().name() == "PickupStar") world.remove(b->object());
        frame();
    }
}

TEST_F(BonusLevel, VehiclePassingThroughCollectsOnceAndTheSoundPlaysOut) {
    // Sound has to be on here, as the test counts the played sound and then how long the object
    // stays for it.
    world.store().set("sound", 1);
    Bonus& star = drop("star", vehicleAt());
    Object& o = star.object();
    frame();
    EXPECT_FALSE(star.active());
    EXPECT_EQ(counter("earnedStars"), 5);
    // Collection hides the mesh and turns the glow off at once, but the object itself lives on, as
    // checked below.
    EXPECT_FALSE(o.getComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(o.getComponent<Glow>()->isOn());
    EXPECT_EQ(events("sound played"), 1u);
    ASSERT_EQ(events("pickup collected"), 1u);
    EXPECT_EQ(world.events().recorded("pickup collected")[0]["kind"], "Star");

    // A tap on the same pickup afterwards, or two in a row, pays nothing more.
    star.GetBonus();
    star.GetBonus();
    EXPECT_EQ(counter("earnedStars"), 5);

    // The Ref turns false once its object is removed, so it can be tested after `o` and `star` are
    // no longer usable. The two waits place the removal between about 1.4 and 1.6 s after
    // collection.
    Ref<Object> kept(&o);
    seconds(1.4f);
    EXPECT_TRUE(kept);
    seconds(0.2f);
    EXPECT_FALSE(kept);
}

TEST_F(BonusLevel, TappedTwiceInAFramePaysOnceAndSilentWithSoundOff) {
    world.store().set("sound", 0);
    Bonus& star = drop("star", aside());
    // Both calls come before any frame has run, so the first must mark the pickup as taken
    // immediately for the second to pay nothing.
    star.GetBonus();
    star.GetBonus();
    frame();
    EXPECT_EQ(counter("earnedStars"), 5);
    EXPECT_EQ(events("pickup collected"), 1u);
    EXPECT_EQ(events("sound played"), 0u);
}

TEST_F(BonusLevel, FallingBehindTheViewLosesOnlyStars) {
    struct Case {
        const char* file;
        int lost;
    };
    int lost = 0;
    for (auto c : {Case{"star", 5}, Case{"speed", 0}, Case{"life", 0}}) {
        world.events().clearRecorded();
        vec3 at = aside();
        // The two pickups sit either side of the miss limit, 2 units below the view's lower bound:
        // 1.9 below is still in play, 2.1 below is missed on the next frame.
        at.z = camera().getLowerBound(at) - 1.9f;
        Bonus& inside = drop(c.file, at);
        at.z = camera().getLowerBound(at) - 2.1f;
        Bonus& behind = drop(c.file, at);
        Ref<Object> kept(&behind.object());
        frame();
        EXPECT_TRUE(inside.active()) << c.file;
        EXPECT_FALSE(behind.active()) << c.file;
        // lostStars is never reset between cases, so the expected total runs on: 5 after the star,
        // and still 5 after the speed and life pickups, although each of those raises a "pickup
        // missed" event.
        lost += c.lost;
        EXPECT_EQ(counter("lostStars"), lost) << c.file;
        EXPECT_EQ(events("pickup missed"), 1u) << c.file;
        // A missed pickup stays for about 1 s: present after 0.9 s, gone 0.2 s later.
        seconds(0.9f);
        EXPECT_TRUE(kept) << c.file;
        seconds(0.2f);
        EXPECT_FALSE(kept) << c.file;
        EXPECT_EQ(counter("lostStars"), lost) << c.file;  // missed once
        // The pickup still in play is taken away so that it cannot add a miss to the next case.
        world.remove(inside.object());
    }
    EXPECT_EQ(counter("earnedStars"), 0);
}

TEST_F(BonusLevel, CollectedBehindTheViewIsNotAlsoMissed) {
    world.store().set("sound", 1);
    vec3 at = vehicleAt();
    // Five units below the bound is well past the 2-unit miss limit, and the vehicle is put at the
    // same point, so one frame meets both conditions and collection must win.
    at.z = camera().getLowerBound(at) - 5;
    vehicle().transform().setPosition(at);
    Bonus& star = drop("star", at);
    frame();
    EXPECT_FALSE(star.active());
    EXPECT_EQ(counter("earnedStars"), 5);
    EXPECT_EQ(counter("lostStars"), 0);
    EXPECT_EQ(events("pickup missed"), 0u);
    // Still there for its sound: the miss removal would have cut it after 1 s.
    Ref<Object> kept(&star.object());
    seconds(1.2f);
    EXPECT_TRUE(kept);
}

TEST_F(BonusLevel, SpeedPickupsCompoundOnTheActiveCannons) {
    const float left = fireRate("Left"), right = fireRate("Right");
    // GetBonus is called directly, so no contact with the vehicle is needed. Each pickup
    // multiplies fireRate by 0.9, and two give 0.9 × 0.9 = 0.81 of the starting value.
    drop("speed", aside()).GetBonus();
    drop("speed", aside(3)).GetBonus();
    EXPECT_NEAR(fireRate("Left"), left * 0.81f, 1e-5f);
    EXPECT_NEAR(fireRate("Right"), right * 0.81f, 1e-5f);
    EXPECT_EQ(counter("speedBonus"), 2);
}

TEST_F(BonusLevel, LifePickupHealsUpToTheMaximumAndAlwaysCounts) {
    struct Case {
        float before, after;
    };
    int taken = 0;
    // A pickup heals 3 and stops at 10: 5 becomes 8, 9 becomes 10 rather than 12, and 10 stays 10.
    // lifeBonus still goes up by one each time, even when nothing was healed.
    for (auto c : {Case{10, 10}, Case{9, 10}, Case{5, 8}}) {
        vehicle().life = c.before;
        drop("life", aside()).GetBonus();
        EXPECT_FLOAT_EQ(vehicle().life, c.after) << c.before;
        EXPECT_EQ(counter("lifeBonus"), ++taken) << c.before;
    }
}

TEST_F(BonusLevel, ANarrowPickupNeverTestsANegativeRadius) {
    // Waiting far ahead since the load, it is moved next to the vehicle. A model 0.02 wide
    // gives w / 2 - 0.1 = -0.09; the capsule is then only its axis, so a vehicle whose box edge
    // is 0.06 away (a gap a radius of 0.09 would close) does not collect it.
    Object* tiny = world.find("TinyPickup");
    ASSERT_NE(tiny, nullptr);
    tiny->transform().setPosition(vehicleAt() + vec3(0.56f, 0, 0));
    Bonus& b = *tiny->getComponent<Bonus>();
    frame();
    EXPECT_TRUE(b.active());
    EXPECT_EQ(counter("earnedStars"), 0);

    // At 0.3 the capsule's axis itself is inside the vehicle's box, which reaches 0.5 to the side
    // (0.56 less the 0.06 gap), so even a radius of zero collects it.
    tiny->transform().setPosition(vehicleAt() + vec3(0.3f, 0, 0));
    frame();
    EXPECT_FALSE(b.active());
    EXPECT_EQ(counter("earnedStars"), 5);
}

TEST_F(BonusLevel, PulsesBetweenItsScaleAndATenthMore) {
    Bonus& b = drop("life", aside());
    // Taken before the first frame, while the scale is still the authored one; later scales are
    // divided by it, so the model's own size does not matter.
    const vec3 start = b.transform().localScale();
    float largest = 0;
    for (int i = 0; i < 90; ++i) {
        frame();
        largest = std::max(largest, b.transform().localScale().x / start.x);
    }
    // The peak is sampled once per frame and can fall slightly short of the true maximum, hence
    // the tolerance.
    EXPECT_NEAR(largest, 1.1f, 0.01f);
    EXPECT_LT(b.transform().localScale().x / start.x, 1.1f);  // on its way back at 1.5 s
}

}  // namespace
}  // namespace tf
