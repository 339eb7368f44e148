// Cannons and cannon sets on a small fixture: the timer (start delay, interval, overshoot
// dropped, restarts), bursts of rows with barrels and flashes on the first row only, bursts
// overlapping, switching off mid-burst, the fire-speed step, pauses, on-demand requests, the
// sound setting, how projectiles are oriented and launched, and short or broken scene data.
#include "weapons/cannon.h"

#include <algorithm>

#include "platform/fx/particle_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/store.h"
#include "weapons/cannon_holder.h"
#include "weapons/straight_bullet.h"
#include "weapons_world.h"

namespace tf {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Cannons : ::testing::Test {
    test::WeaponsWorld w;
    void SetUp() override { ASSERT_TRUE(w.load("weapons_cannons.json")); }

    Cannon& twin() { return w.get<Cannon>("Guns/Twin"); }
    Cannon& single() { return w.get<Cannon>("Guns/Single"); }
    CannonHolder& guns() { return w.get<CannonHolder>("Guns"); }
    size_t rowsSounded() { return w.count("sound played"); }
    size_t barrelSpins() {
        size_t n = 0;
        for (auto& e : w.events("tween started"))
            if (e["kind"] == "rotate" && e["object"] == "Guns/Twin/BarrelL") ++n;
        return n;
    }

    // The game times at which the number of live projectiles grew, frame by frame.
    std::vector<double> growthTimes(float seconds) {
        std::vector<double> times;
        size_t before = w.projectiles().size();
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) {
            w.frame();
            const size_t now = w.projectiles().size();
            if (now > before) times.push_back(w.now());
            before = now;
        }
        return times;
    }
};

TEST_F(Cannons, FirstBurstAfterStartDelayPlusIntervalThenEveryInterval) {
    struct Case {
        float startFireDelay, fireRate;
    };
    for (Case c : {Case{0, 1}, Case{0.5f, 1}, Case{0.5f, 0.25f}, Case{0, 0.4f}}) {
        SCOPED_TRACE(testing::Message() << c.startFireDelay << " + " << c.fireRate);
        test::WeaponsWorld fresh;
        ASSERT_TRUE(fresh.load("weapons_cannons.json"));
        Cannon& gun = fresh.get<Cannon>("Guns/Single");
        gun.startFireDelay = c.startFireDelay;
        gun.fireRate = c.fireRate;
        const double t0 = fresh.now();
        gun.Activate();
        std::vector<double> bursts;
        size_t before = 0;
        for (int i = 0; i < 4 * 60; ++i) {
            fresh.frame();
            if (fresh.projectiles().size() > before) bursts.push_back(fresh.now() - t0);
            before = fresh.projectiles().size();
        }
        ASSERT_GE(bursts.size(), 2u);
        // The start delay and the interval each end on a frame, never earlier.
        EXPECT_GE(bursts[0], c.startFireDelay + c.fireRate - 1e-4);
        EXPECT_LE(bursts[0], c.startFireDelay + c.fireRate + 2 * kFrame + 1e-4);
        for (size_t i = 1; i < bursts.size(); ++i) {
            EXPECT_GE(bursts[i] - bursts[i - 1], c.fireRate - 1e-4) << i;
            EXPECT_LE(bursts[i] - bursts[i - 1], c.fireRate + kFrame + 1e-4) << i;
        }
    }
}

// The timer runs on frame time at any frame length: its first burst comes in the frame whose
// time reaches the interval, and the overshoot is dropped, so at long frames a burst waits for
// whole frames (0.3 s at frames of 0.25 s fires every second frame).
TEST_F(Cannons, TheTimerRunsOnFrameTimeAtAnyFrameLength) {
    struct Case {
        float frameTime, fireRate;
        std::vector<uint64_t> frames;  // of the first bursts, counted from the activation
    };
    for (const Case& c : {Case{0.25f, 1, {4, 8, 12}}, Case{0.25f, 0.3f, {2, 4, 6}},
                          Case{0.02f, 0.5f, {25, 50, 75}}}) {
        SCOPED_TRACE(testing::Message() << c.fireRate << " at frames of " << c.frameTime);
        test::WeaponsWorld fresh;
        ASSERT_TRUE(fresh.load("weapons_cannons.json"));
        Cannon& gun = fresh.get<Cannon>("Guns/Single");
        gun.startFireDelay = 0;
        gun.fireRate = c.fireRate;
        gun.Activate();
        std::vector<uint64_t> bursts;
        size_t before = fresh.projectiles().size();
        for (uint64_t frame = 1; frame <= 400 && bursts.size() < c.frames.size(); ++frame) {
            fresh.frame(c.frameTime);
            if (fresh.projectiles().size() > before) bursts.push_back(frame);
            before = fresh.projectiles().size();
        }
        EXPECT_EQ(bursts, c.frames);
    }
}

TEST_F(Cannons, BurstOfRowsSpinsBarrelsAndFlashesOnlyWithTheFirstRow) {
    // Two muzzles, one barrel and one flash: the right muzzle fires without either.
    Cannon& gun = twin();
    ParticleSystem& flash = w.get<ParticleSystem>("Guns/Twin/MuzzleL/Flash");
    gun.Activate();
    std::vector<size_t> rows;        // projectiles after each row
    std::vector<bool> flashWithRow;  // the flash emitting right after that row
    std::vector<double> rowTimes;
    size_t before = 0;
    for (int i = 0; i < 90; ++i) {
        w.frame();
        const size_t now = w.projectiles().size();
        if (now > before) {
            rows.push_back(now);
            flashWithRow.push_back(flash.isEmitting());
            rowTimes.push_back(w.now());
        }
        before = now;
    }
    ASSERT_EQ(rows, (std::vector<size_t>{2, 4, 6}));
    EXPECT_EQ(flashWithRow, (std::vector<bool>{true, false, false}));
    EXPECT_NEAR(rowTimes[1] - rowTimes[0], 0.1, kFrame + 1e-4);
    EXPECT_NEAR(rowTimes[2] - rowTimes[1], 0.1, kFrame + 1e-4);
    EXPECT_EQ(barrelSpins(), 1u);
    EXPECT_EQ(rowsSounded(), 3u);
    for (BaseBullet* b : w.projectiles()) EXPECT_EQ(b->damage(), 3);
}

TEST_F(Cannons, BurstsOverlapWhenLongerThanTheInterval) {
    // Three rows 0.1 s apart take 0.3 s; a new burst starts every 0.15 s regardless.
    Cannon& gun = twin();
    gun.fireRate = 0.15f;
    gun.Activate();
    w.run(3);
    gun.Deactivate();
    w.run(1);  // the bursts under way finish
    const size_t bursts = barrelSpins();
    EXPECT_GE(bursts, 18u);
    EXPECT_LE(bursts, 20u);
    EXPECT_EQ(rowsSounded(), 3 * bursts);
    EXPECT_EQ(w.projectiles().size(), 6 * bursts);
    std::vector<double> starts;
    for (auto& e : w.events("tween started")) starts.push_back(e["time"].get<double>());
    ASSERT_GE(starts.size(), 2u);
    EXPECT_LT(starts[1] - starts[0], 0.2) << "the second burst began before the first ended";
}

TEST_F(Cannons, SwitchedOffMidBurstTheBurstFinishesAndNoNewOneStarts) {
    CannonHolder& set = guns();
    set.cannons = {Ref<Cannon>(&twin())};
    set.ActivateCannons();
    EXPECT_TRUE(set.isActivated());
    while (w.projectiles().empty()) w.frame();
    ASSERT_EQ(w.projectiles().size(), 2u);
    set.DeactivateCannons();
    EXPECT_FALSE(set.isActivated());
    EXPECT_FALSE(twin().activated());
    w.run(3);
    EXPECT_EQ(w.projectiles().size(), 6u);
    EXPECT_EQ(rowsSounded(), 3u);
}

TEST_F(Cannons, SwitchedOnAgainWaitsTheFullDelayAndInterval) {
    Cannon& gun = single();  // start delay 0.5, interval 0.25: first burst at 0.75
    gun.Activate();
    w.run(0.6f);
    gun.Deactivate();
    w.run(0.5f);
    EXPECT_TRUE(w.projectiles().empty());
    gun.Activate();
    const std::vector<double> bursts = growthTimes(0.73f);
    EXPECT_TRUE(bursts.empty()) << "restarted timers: nothing before 0.75 s";
    EXPECT_EQ(growthTimes(0.1f).size(), 1u);
}

TEST_F(Cannons, FireSpeedStepCompoundsOnAFiringSetAndLeavesASetThatIsOffAlone) {
    CannonHolder& set = guns();
    // A pickup after the level's end: the set is off and stays off, its intervals unchanged.
    set.IncreaseFireRate();
    EXPECT_FALSE(set.isActivated());
    EXPECT_FALSE(twin().activated());
    EXPECT_FALSE(single().activated());
    EXPECT_FLOAT_EQ(twin().fireRate, 1);
    EXPECT_FLOAT_EQ(single().fireRate, 0.25f);
    EXPECT_TRUE(growthTimes(1).empty());

    set.ActivateCannons();
    for (int n = 1; n <= 3; ++n) {
        set.IncreaseFireRate();
        EXPECT_FLOAT_EQ(twin().fireRate, std::pow(0.9f, static_cast<float>(n)));
        EXPECT_FLOAT_EQ(single().fireRate, 0.25f * std::pow(0.9f, static_cast<float>(n)));
    }
    EXPECT_TRUE(set.isActivated());
    EXPECT_TRUE(twin().activated());
    EXPECT_TRUE(single().activated());
    EXPECT_FALSE(growthTimes(1).empty());
}

TEST_F(Cannons, PausedTimersAndRowsStandStill) {
    Cannon& gun = twin();
    gun.Activate();
    while (w.projectiles().empty()) w.frame();
    w.world.clock().setTimeScale(0);
    w.run(2);
    EXPECT_EQ(w.projectiles().size(), 2u) << "the next rows wait for the clock";
    w.world.clock().setTimeScale(1);
    w.run(0.3f);
    EXPECT_EQ(w.projectiles().size(), 6u);
}

TEST_F(Cannons, RequestsFireOneWholeBurstAtOnceAndLeaveTheTimerAlone) {
    CannonHolder& set = guns();
    set.FireAll();
    EXPECT_EQ(w.projectiles().size(), 3u) << "the twin's first row and the single's shot";
    w.run(0.5f);
    EXPECT_EQ(w.projectiles().size(), 7u) << "the twin's burst has its three rows";
    EXPECT_FALSE(twin().activated());
    EXPECT_FALSE(single().activated());
    w.run(2);
    EXPECT_EQ(w.projectiles().size(), 7u) << "a request does not start the timer";

    // An active cannon keeps its rhythm: its first burst still comes 0.75 s after activation.
    Cannon& gun = single();
    gun.Activate();
    w.run(0.3f);
    const size_t before = w.projectiles().size();
    gun.Fire();
    EXPECT_EQ(w.projectiles().size(), before + 1);
    const std::vector<double> bursts = growthTimes(0.5f);
    ASSERT_EQ(bursts.size(), 1u);

    // A cannon on an inactive object fires nothing on request.
    Cannon& off = twin();
    off.object().setActive(false);
    const size_t now = w.projectiles().size();
    off.Fire();
    EXPECT_EQ(w.projectiles().size(), now);
}

TEST_F(Cannons, FireRandomFiresOneMemberChosenUniformly) {
    CannonHolder& set = guns();
    set.cannons = {Ref<Cannon>(&single()), Ref<Cannon>(&single()), Ref<Cannon>(&twin())};
    size_t twinBursts = 0;
    for (int i = 0; i < 60; ++i) {
        const size_t before = w.projectiles().size();
        set.FireRandom();
        const size_t fired = w.projectiles().size() - before;
        ASSERT_TRUE(fired == 1 || fired == 2) << "exactly one member fires";
        if (fired == 2) ++twinBursts;
    }
    EXPECT_GT(twinBursts, 8u);
    EXPECT_LT(twinBursts, 35u);

    set.cannons.clear();
    set.FireRandom();  // an empty set fires nothing
}

TEST_F(Cannons, SoundFollowsTheSettingAtEachRow) {
    w.world.store().set("sound", 0);
    Cannon& gun = twin();
    gun.Fire();
    EXPECT_EQ(w.projectiles().size(), 2u);
    EXPECT_EQ(rowsSounded(), 0u);
    w.world.store().set("sound", 1);  // switched on mid-burst: the two later rows sound
    w.run(0.3f);
    EXPECT_EQ(rowsSounded(), 2u);
    EXPECT_EQ(w.projectiles().size(), 6u);
}

TEST_F(Cannons, PlayerProjectilesFollowTheMuzzleEnemyOnesFlyLevelAlongTheTurret) {
    twin().Fire();
    Cannon& enemy = w.get<Cannon>("Turret");
    enemy.Fire();
    w.frame(0.02f);  // one physics step: the launch force acts

    Object& muzzleL = *w.world.find("Guns/Twin/MuzzleL");
    Object& muzzle = *w.world.find("Turret/Barrel/Muzzle");
    Object& barrel = *w.world.find("Turret/Barrel");
    int player = 0, foe = 0;
    for (BaseBullet* b : w.projectiles()) {
        Rigidbody& body = *b->object().getComponent<Rigidbody>();
        const Transform& t = b->transform();
        if (b->target == Target::Enemy) {
            if (glm::distance(t.position(), muzzleL.transform().position()) > 1) continue;
            ++player;
            EXPECT_LT(angleBetween(t.rotation(), muzzleL.transform().rotation()), 0.01f);
            EXPECT_NEAR(glm::length(body.velocity()), 30, 1e-3);  // 1500 × 0.02 ÷ mass 1
            EXPECT_GT(glm::dot(glm::normalize(body.velocity()), muzzleL.transform().forward()),
                      0.99999f);
        } else {
            ++foe;
            const vec3 e = t.eulerAngles();
            EXPECT_NEAR(std::abs(deltaAngle(e.x, 0)) + std::abs(deltaAngle(e.z, 0)), 0, 0.01);
            EXPECT_NEAR(deltaAngle(e.y, muzzle.transform().eulerAngles().y), 0, 0.01);
            EXPECT_NEAR(glm::length(body.velocity()), 25, 1e-3);
            EXPECT_GT(glm::dot(glm::normalize(body.velocity()), barrel.transform().forward()),
                      0.99999f);
            EXPECT_EQ(b->damage(), 2);
        }
    }
    EXPECT_EQ(player, 1);
    EXPECT_EQ(foe, 1);
}

TEST_F(Cannons, ShortOrBrokenSceneDataFiresWhatItCan) {
    Cannon& gun = twin();
    Object& right = *w.world.find("Guns/Twin/MuzzleR");

    // A removed muzzle is skipped; a removed barrel or flash leaves its muzzle firing.
    w.world.remove(*w.world.find("Guns/Twin/BarrelL"));
    w.world.remove(*w.world.find("Guns/Twin/MuzzleL/Flash"));
    gun.bulletsInRow = 1;
    gun.Fire();
    EXPECT_EQ(w.projectiles().size(), 2u);
    w.world.remove(right);
    w.frame();
    gun.Fire();
    EXPECT_EQ(w.projectiles().size(), 3u);

    // A template with no projectile on it is not copied; none at all fires nothing.
    const size_t objects = w.world.allObjects().size();
    gun.bulletTemplate.root = Ref<Object>(w.world.find("Turret/Barrel"));
    gun.Fire();
    gun.bulletTemplate = {};
    gun.Fire();
    EXPECT_EQ(w.world.allObjects().size(), objects);

    // No rows, no muzzles: nothing, and no harm.
    gun.bulletTemplate = single().bulletTemplate;
    gun.bulletsInRow = 0;
    gun.Fire();
    gun.bulletsInRow = 2;
    gun.bulletPositions.clear();
    gun.Fire();
    w.run(0.5f);
    EXPECT_EQ(w.projectiles().size(), 3u);
}

}  // namespace
}  // namespace tf
