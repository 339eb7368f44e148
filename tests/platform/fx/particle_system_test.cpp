/*
 * Runs particle effects in a small world frame by frame and checks their counts, positions and
 * looks against values worked out from rates, lifetimes and curves. Effects are configured while
 * detached and then attached, so that they join the world fully set up. Most checks turn frames
 * into seconds at 60 frames per second and use fixed ranges to keep chance out of the result. One
 * long case compares two equally seeded effects byte for byte, to show that reading particles
 * seldom gives the same result as reading them every frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "support/frame_stepper.h"

#include "platform/core/world.h"
#include "platform/fx/effects.h"
#include "platform/fx/glow.h"
#include "platform/fx/particle_system.h"
#include "platform/render/quality.h"
#include "support/recorder.h"

using namespace tf;
using tf::test::runFrames;

namespace {

// A world with the effects service, and effects set up before they join it.
class ParticleWorld : public ::testing::Test {
  protected:
    ParticleWorld() { effects = &w.addSystem<Effects>(w); }

    // Builds the object detached, sets defaults, lets "setup" override them, and only then
    // attaches, so the effect's start sees the final settings. Equal range ends remove randomness,
    // and the 10 s life outlasts the short runs, so counts there equal what was emitted. The
    // returned reference is good until the object is removed.
    template <class Setup>
    ParticleSystem& effect(Setup setup, Residence where = Residence::Scene) {
        Object& o = w.createDetached("Effect");
        auto& p = o.addComponent<ParticleSystem>();
        p.startLifetime = {10, 10};
        p.startSpeed = {1, 1};
        setup(p);
        w.attach(o, where);
        return p;
    }

    World w;
    Effects* effects = nullptr;
};

}  // namespace

TEST_F(ParticleWorld, EmitsAtItsRateScaledByDensity) {
    struct Case {
        float rate, density;
        size_t after2s;
    };
    // 120 frames are 2 s, so 30 per second at density 0.5 gives 30 * 2 * 0.5 = 30.
    for (auto c : {Case{30, 1, 60}, Case{30, 0.5f, 30}, Case{30, 0, 0}, Case{0, 1, 0}}) {
        effects->setDensity(c.density);
        ParticleSystem& p = effect([&](ParticleSystem& p) { p.emissionRate = c.rate; });
        runFrames(w, 120);
        // One particle of slack allows for an emission falling just before or after the last
        // frame.
        EXPECT_NEAR(double(p.particleCount()), double(c.after2s), 1.0)
            << c.rate << " " << c.density;
        w.remove(p.object());
    }
}

TEST_F(ParticleWorld, BurstsFireAtTheirTimesInEveryCycle) {
    ParticleSystem& p = effect([](ParticleSystem& p) {
        p.emissionRate = 0;
        p.duration = 1;
        p.bursts = {{0, 10}, {0.5f, 20}};
    });
    std::vector<size_t> counts;
    // The frame counts add up: 6, 36, 66 and 72 frames since the start.
    for (int frames : {6, 30, 30, 6}) {  // 0.1 s, 0.6 s, 1.1 s, 1.2 s
        runFrames(w, frames);
        counts.push_back(p.particleCount());
    }
    // 10 at once, 20 more at 0.5 s, then the second cycle's first 10 at 1 s. Its burst of 20 is
    // due only at 1.5 s, so the last two counts agree.
    EXPECT_EQ(counts, (std::vector<size_t>{10, 30, 40, 40}));
}

TEST_F(ParticleWorld, StopEndsEmissionAndLetsLiveParticlesFinish) {
    ParticleSystem& p = effect([](ParticleSystem& p) {
        p.emissionRate = 60;
        p.startLifetime = {0.5f, 0.5f};
    });
    // Half a second at 60 per second gives about 30, just as the oldest reach the end of their 0.5
    // s life.
    runFrames(w, 30);
    const size_t live = p.particleCount();
    EXPECT_NEAR(double(live), 30, 1);
    p.stop();
    EXPECT_FALSE(p.isPlaying());
    runFrames(w, 6);
    EXPECT_TRUE(p.isAlive());
    EXPECT_GT(p.particleCount(), 0u);
    EXPECT_LT(p.particleCount(), live);  // dying out, none added
    // Together with the 6 frames before, 0.6 s have passed since the stop, longer than any
    // particle lives.
    runFrames(w, 30);
    EXPECT_EQ(p.particleCount(), 0u);
    EXPECT_FALSE(p.isAlive());
}

// Only effects with something to do are stepped: one at rest must wake when played, stay
// still while switched off, and a one-shot whose particles are cleared stops playing.
TEST_F(ParticleWorld, RestingEffectsWakeWhenPlayedAndOnlyWhileSwitchedOn) {
    // Emission lasts 0.1 s and the four particles live 1 s, so after 30 frames (0.5 s) only the
    // live particles keep the effect playing.
    ParticleSystem& p = effect([](ParticleSystem& p) {
        p.looping = false;
        p.duration = 0.1f;
        p.emissionRate = 0;
        p.bursts = {{0, 4}};
        p.startLifetime = {1, 1};
    });
    runFrames(w, 30);  // emitted, emission over, particles alive
    EXPECT_TRUE(p.isPlaying());
    p.clear();
    // Clearing alone is not enough for the check: the effect notices that it has nothing left when
    // it is next stepped.
    runFrames(w, 1);
    EXPECT_FALSE(p.isPlaying());
    runFrames(w, 30);  // at rest
    p.setEnabled(false);
    p.play();
    runFrames(w, 2);
    EXPECT_EQ(p.particleCount(), 0u);  // switched off: not stepped
    p.setEnabled(true);                // joins again, and plays on awake
    runFrames(w, 1);
    EXPECT_EQ(p.particleCount(), 4u);
    // 1.5 s is more than the 0.1 s of emission plus the 1 s of life, so the effect is at rest
    // again before the next play.
    runFrames(w, 90);
    EXPECT_FALSE(p.isPlaying());
    p.play();
    runFrames(w, 1);
    EXPECT_EQ(p.particleCount(), 4u);
}

TEST_F(ParticleWorld, StandsStillAtTimeScaleZero) {
    ParticleSystem& p = effect([](ParticleSystem& p) {
        p.emissionRate = 20;
        p.gravityModifier = 1;
    });
    runFrames(w, 30);
    // A copy, not a reference, so that later frames cannot change what they are compared with.
    const std::vector<Particle> before = p.particles();
    w.clock().setTimeScale(0);
    // At normal speed these 2 s would add 40 particles and let gravity pull the old ones down.
    runFrames(w, 120);
    ASSERT_EQ(p.particleCount(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(p.particles()[i].position, before[i].position);
        EXPECT_EQ(p.particles()[i].age, before[i].age);
    }
}

TEST_F(ParticleWorld, TemplateCopiesPlayWhenCreatedAndAOneShotEnds) {
    ParticleSystem& original = effect(
        [](ParticleSystem& p) {
            p.looping = false;
            p.duration = 0.2f;
            p.emissionRate = 0;
            p.bursts = {{0, 25}};
            p.startLifetime = {0.5f, 0.5f};
        },
        Residence::Template);
    runFrames(w, 3);
    EXPECT_FALSE(original.isPlaying());  // templates never play

    Object* copy = w.instantiate(original.object(), vec3(5, 0, 0), quat(1, 0, 0, 0));
    ParticleSystem* p = copy->getComponent<ParticleSystem>();
    EXPECT_TRUE(p->isPlaying());
    runFrames(w, 1);
    EXPECT_EQ(p->particleCount(), 25u);
    EXPECT_NEAR(p->particles()[0].position.x, 5, 0.55);  // within the cone's disc
    // One second exceeds the 0.2 s of emission plus the 0.5 s of life, so the one-shot has ended
    // by itself.
    runFrames(w, 60);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 0u);
    p->play();  // a finished one-shot plays again when asked (a muzzle flash)
    runFrames(w, 1);
    EXPECT_EQ(p->particleCount(), 25u);
}

TEST_F(ParticleWorld, SizeAndColourFollowTheirCurvesAndGravityPulls) {
    ParticleSystem& p = effect([](ParticleSystem& p) {
        p.emissionRate = 0;
        p.bursts = {{0, 1}};
        p.startLifetime = {1, 1};
        p.startSize = {2, 2};
        p.startSpeed = {0, 0};
        p.shape = ParticleShape::Point;
        p.sizeOverLife = {1, 0};
        p.colorOverLife = {{1, 1, 1, 1}, {1, 0, 0, 0}};
        p.gravityModifier = 1;
    });
    runFrames(w, 31);  // one frame to emit, then half a second of life
    ASSERT_EQ(p.particleCount(), 1u);
    const Particle& q = p.particles()[0];
    // Half of life has passed: the size curve from 1 to 0 stands at 0.5, times the start size of
    // 2.
    EXPECT_NEAR(q.size, 1, 0.05);
    // Green and alpha both run from 1 to 0, so they are halfway as well.
    EXPECT_NEAR(q.color.g, 0.5, 0.03);
    EXPECT_NEAR(q.color.a, 0.5, 0.03);
    // The bound sits well short of the full fall, leaving room for how the steps add up gravity.
    EXPECT_LT(q.position.y, -0.9);  // about g t^2 / 2 = 1.2 down
}

// Looks set from code take effect at once: on the live particles as they age, and on the
// ones emitted after.
TEST_F(ParticleWorld, LooksChangedFromCodeApplyToLiveAndNewParticles) {
    ParticleSystem& p = effect([](ParticleSystem& p) {
        p.emissionRate = 0;
        p.bursts = {{0, 1}};
        p.startSpeed = {0, 0};
        p.shape = ParticleShape::Point;
        p.sizeOverLife = {1, 1};
        p.colorOverLife = {{1, 1, 1, 1}, {1, 1, 1, 1}};
    });
    runFrames(w, 2);
    p.startColor = {0.5f, 0.5f, 0.5f, 1};
    // A curve with a single entry is constant over the whole life.
    p.sizeOverLife = {0.5f};
    p.colorOverLife = {{1, 0, 0, 1}};
    // Stopping keeps the live particle, so the next frame holds the old one and the new one side
    // by side.
    p.stop();
    p.play();  // a new cycle, whose burst adds a second particle in the next frame
    runFrames(w, 1);
    ASSERT_EQ(p.particleCount(), 2u);
    for (const Particle& q : p.particles()) {
        // The start colour is multiplied by the curve: (0.5, 0.5, 0.5, 1) times (1, 0, 0, 1). The
        // particle emitted before the change must match too.
        EXPECT_EQ(q.color, (Color{0.5f, 0, 0, 1}));
        EXPECT_FLOAT_EQ(q.size, 0.5f);
    }
}

TEST_F(ParticleWorld, LocalSpaceParticlesMoveWithTheirObject) {
    ParticleSystem& local = effect([](ParticleSystem& p) {
        p.worldSpace = false;
        p.emissionRate = 0;
        p.bursts = {{0, 5}};
        p.startSpeed = {0, 0};
        p.shape = ParticleShape::Point;
    });
    runFrames(w, 1);
    // With no speed and a point shape, the particles sit exactly on the object, so their z must
    // follow it from 0 to 10.
    local.transform().setPosition(vec3(0, 0, 10));
    runFrames(w, 1);
    for (const Particle& q : local.particles()) EXPECT_NEAR(q.position.z, 10, 1e-4);
}

// Particles move and take their looks only when read: read every frame or only now and then,
// two effects of one seed hold the same particles to the bit, through gravity, a moving and
// turning emitter, frames of every length and of time standing still, curves changed from
// code, a switch to local space and back, and lives long enough to keep thousands of steps.
TEST_F(ParticleWorld, ParticlesReadSeldomAreTheParticlesReadEveryFrame) {
    struct Case {
        const char* name;
        bool worldSpace;
        vec2 lifetime;
        // Effects are compared at each multiple of "readEvery" and at the last frame: "world" at
        // 197, 394, 591 and 600, "ageless" only at 4500 and 5000.
        int frames, readEvery;
    };
    for (auto c :
         {Case{"world", true, {0.2f, 1.5f}, 600, 197}, Case{"local", false, {0.5f, 2}, 400, 97},
          Case{"ageless", true, {1e6f, 1e6f}, 5000, 4500}}) {
        auto setUp = [&](ParticleSystem& p) {
            p.seed = 7;
            // The long run's particles never die, so a lower rate keeps their number down.
            p.emissionRate = c.frames > 1000 ? 2 : 40;
            p.bursts = {{0.25f, 6}};
            p.duration = 1;
            p.startLifetime = c.lifetime;
            p.startSpeed = {1, 4};
            p.startSize = {0.5f, 1};
            p.gravityModifier = 0.7f;
            p.worldSpace = c.worldSpace;
            p.sizeOverLife = {1, 0.25f, 0};
            p.colorOverLife = {{1, 1, 0.5f, 1}, {1, 0.4f, 0, 0.6f}, {0.2f, 0.2f, 0.2f, 0}};
        };
        ParticleSystem& often = effect(setUp);
        ParticleSystem& seldom = effect(setUp);
        test::FrameStepper stepper(w);
        for (int f = 1; f <= c.frames; ++f) {
            // Both emitters get the same pose and the same changes before the frame; any
            // difference afterwards can only come from how often they are read.
            for (ParticleSystem* p : {&often, &seldom}) {
                p->transform().setPosition(vec3(std::sin(f * 0.05f) * 3, 0, f * 0.1f));
                p->transform().setEulerAngles(vec3(0, float(f), float(f % 90)));
                // The curve ends in negative zero, whose sign bit the byte comparison below can
                // see.
                if (f == 150) p->sizeOverLife = {2, -0.0f};
                // Both switches fall between two reads of the seldom-read effect (197 and 394, or
                // 194 and 291), so it must account for space changes that are already over when it
                // is read.
                if (f == 200) p->worldSpace = !p->worldSpace;
                if (f == 260) p->worldSpace = !p->worldSpace;
            }
            // Time stands still in 5 of every 50 frames, such as 50 to 54.
            w.clock().setTimeScale(f % 50 < 5 ? 0.0f : 1.0f);
            // Every seventh frame lasts 0.05 s, so steps of unequal length are covered too.
            stepper.frame({}, false, f % 7 == 0 ? 0.05f : HeadlessHost::kFrameTime);
            (void)often.particles();
            if (f % c.readEvery != 0 && f != c.frames) continue;
            const std::vector<Particle>& a = often.particles();
            const std::vector<Particle>& b = seldom.particles();
            ASSERT_EQ(a.size(), b.size()) << c.name << " frame " << f;
            for (size_t i = 0; i < a.size(); ++i) {
                Particle x = a[i], y = b[i];
                // This member is left out of the comparison; all other bytes must match.
                x.since = y.since = 0;
                // Stricter than ==, which would accept 0 for -0.
                ASSERT_EQ(std::memcmp(&x, &y, sizeof(Particle)), 0)
                    << c.name << " frame " << f << " particle " << i;
            }
        }
        // Keeps the comparison from passing on nearly empty effects.
        EXPECT_GT(often.particleCount(), 20u) << c.name;
        // The frame counts are multiples of 50, so each run ends with time standing still.
        w.clock().setTimeScale(1);
        w.remove(often.object());
        w.remove(seldom.object());
    }
}

TEST_F(ParticleWorld, EffectsAndGlowsListOnlyWhatIsOn) {
    ParticleSystem& p = effect([](ParticleSystem&) {});
    Object& pickup = w.createObject("Star");
    Glow& g = pickup.addComponent<Glow>();
    EXPECT_EQ(effects->particleSystems(), std::vector<ParticleSystem*>{&p});
    EXPECT_EQ(effects->glows(), std::vector<Glow*>{&g});
    g.setOn(false);
    EXPECT_FALSE(g.isOn());
    // The lists are checked with no frame in between, so removal and switching must take effect at
    // once.
    w.remove(p.object());
    EXPECT_TRUE(effects->particleSystems().empty());
    EXPECT_TRUE(effects->glows().empty());
    g.setOn(true);
    EXPECT_EQ(effects->glows(), std::vector<Glow*>{&g});
}

TEST_F(ParticleWorld, DensityFollowsTheQualityPresetUntilSetByHand) {
    Quality& q = w.addSystem<Quality>();
    q.setLevel(0);
    runFrames(w, 1);
    EXPECT_FLOAT_EQ(effects->density(), q.preset(0).particleDensity);
    // A density set by hand holds while the level stays the same; the next change of level
    // replaces it.
    effects->setDensity(1);
    runFrames(w, 1);
    EXPECT_FLOAT_EQ(effects->density(), 1);
    q.setLevel(6);
    runFrames(w, 1);
    EXPECT_FLOAT_EQ(effects->density(), q.preset(6).particleDensity);
}

// Huge, negative and zero-time values together must neither flood memory nor keep a step from
// ending. Finishing the three frames is part of the check, besides the limit of 100000, which
// holds although maxParticles asks for two thousand million.
TEST_F(ParticleWorld, AbsurdCountsFromSceneDataStayBounded) {
    ParticleSystem& p = effect([](ParticleSystem& p) {
        p.emissionRate = 1e12f;
        p.bursts = {{0, 1e12f}, {0, -5}};
        p.maxParticles = 2000000000;
        p.duration = -1;
        p.startLifetime = {-1, -1};
    });
    runFrames(w, 3);
    EXPECT_LE(p.particleCount(), 100000u);
}
