// The enemy core on a small level seen from above: which hits count, life down to exactly
// zero, the flash and the effects, destruction and missing with their reports in order, the
// hidden enemy's removal, and the fixture target waking only while the level is played.
#include "enemies/base_enemy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/target_enemy.h"
#include "game_types.h"
#include "hosts/headless/headless_host.h"
#include "level/game_play.h"
#include "platform/anim/tweens.h"
#include "platform/audio/sound_source.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/data/state_dump.h"
#include "platform/engine_setup.h"
#include "platform/fx/particle_system.h"
#include "platform/paths/path_follower.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/store.h"
#include "support/fields.h"
#include "support/frame_stepper.h"
#include "support/game_world.h"

namespace tf {
namespace {

// An enemy kind that writes down which of its virtual steps ran, so the tests see that the
// core calls the most derived version, and that can be missed on demand.
class JournalEnemy : public BaseEnemy {
  public:
    // Shared by all journal enemies. The fixture points it at its own list in SetUp and clears it
    // in TearDown, before that list is destroyed; while it is null, notes are dropped.
    static inline std::vector<std::string>* journal = nullptr;

    // The tests let a frame pass between building a journal enemy and waking it, so that its start
    // step comes before ActivateEnemy.
    void onStart() override { Init(); }
    void ActivateEnemy() override {
        // Each override writes its note before calling the base step. If the base step calls
        // another virtual step, the journal still lists the outer one first.
        note("activate");
        BaseEnemy::ActivateEnemy();
    }
    // Opens the protected HideEnemy to the tests. The call is virtual, so it passes through the
    // override below and is noted as a miss.
    void Miss() { HideEnemy(false); }

  protected:
    void ExplodeEnemy() override {
        note("explode");
        BaseEnemy::ExplodeEnemy();
    }
    void HideEnemy(bool killed) override {
        note(killed ? "hide killed" : "hide missed");
        BaseEnemy::HideEnemy(killed);
    }

  private:
    void note(const char* what) {
        if (journal) journal->push_back(what);
    }
};

struct EnemyCore : ::testing::Test, test::FrameStepper {
    World world;
    HeadlessHost host{world, 480, 800};
    std::vector<std::string> journal;

    // Base classes are built before members, so FrameStepper receives a reference to a world that
    // does not exist yet. Its constructor may keep the reference but must not use the world.
    EnemyCore() : FrameStepper(world) {}

    void SetUp() override {
        test::prepareGameWorld(world);
        JournalEnemy::journal = &journal;
        std::string error;
        ASSERT_TRUE(loadScene(world, TF_FIXTURES "/enemies_core.json", 1, error)) << error;
    }
    void TearDown() override { JournalEnemy::journal = nullptr; }

    // The first touch starts play; the frame after it, targets on screen wake up.
    void play() {
        frame();
        frame({Touch{0, {240, 400}, {0, 0}, TouchPhase::Began}});
        frames(2);
    }
    // The path must name an object that still exists and carries a TargetEnemy, since the result
    // is dereferenced unchecked. Don't use it for a target that may have been removed.
    TargetEnemy& enemy(const char* path) { return *world.find(path)->getComponent<TargetEnemy>(); }
    size_t count(const char* event) { return world.events().recorded(event).size(); }
    // Gives the names of the copies made from one template since the log was last cleared. It
    // reads the log, not the world, so a copy that has since been removed is still listed.
    std::vector<std::string> copiesOf(const std::string& original) {
        std::vector<std::string> out;
        for (const auto& e : world.events().recorded("object copied"))
            if (e["original"] == original) out.push_back(e["object"]);
        return out;
    }
    // The level controller's counters and the enemy events, in the order they happened.
    std::vector<std::string> reports() {
        // Other events are left out, so hurts, sounds and copies don't disturb the expected order.
        // A counter entry shows the new total, not the change: "earnedStars 30" means 30 so far.
        std::vector<std::string> out;
        for (const auto& e : world.events().recorded()) {
            const std::string name = e["event"];
            if (name == "counter")
                out.push_back(std::string(e["name"]) + " " + std::to_string(int(e["value"])));
            else if (name == "enemy destroyed" || name == "enemy missed")
                out.push_back(name + " " + std::to_string(int(e["stars"])));
        }
        return out;
    }
    // A journal enemy on screen, built in code, with one box as its main part.
    JournalEnemy& decoy() {
        // The life is left at its default of 10, which the tests below rely on when a single hit
        // of 10 must destroy a decoy. Repeated calls create objects of the same name, so use the
        // returned reference rather than a search by name.
        Object& root = world.createObject("Decoy");
        root.transform().setPosition({0, 0, -2});
        Object& body = world.createObject("Body", &root);
        auto& renderer = body.addComponent<MeshRenderer>();
        renderer.model = "#box";
        auto& enemy = root.addComponent<JournalEnemy>();
        enemy.mainRenderer = Ref<MeshRenderer>(&renderer);
        enemy.starsReward = 7;
        return enemy;
    }
};

TEST_F(EnemyCore, RegistersItsFieldsInDeclarationOrder) {
    // Scenes set the public fields by these names; the working state follows, in order.
    EXPECT_EQ(test::registeredFields(enemy("Target")),
              (std::vector<std::string>{
                  "pub life", "pub starsReward", "pub canGiveBonus", "pub sparklesTemplate",
                  "pub explosionTemplate", "pub animateParts", "pub mainRenderer",
                  "priv animationSpeed", "priv isActivated", "priv isDead", "priv gamePlay"}));
    frame();
    const auto fields = dumpObject(*world.find("Target"))["components"][0]["fields"];
    EXPECT_EQ(fields["life"], 10.0);
    EXPECT_FLOAT_EQ(fields["animationSpeed"].get<float>(), 0.2f);
    EXPECT_EQ(fields["gamePlay"], "GamePlay") << "found before the first frame";
}

TEST_F(EnemyCore, TargetWakesOnScreenOnlyWhilePlaying) {
    // Five frames without a touch: the target is already drawn, so only the waiting level can be
    // what keeps it asleep.
    frames(5);
    ASSERT_TRUE(enemy("Target").isMainRendererVisible());
    EXPECT_FALSE(enemy("Target").isInited()) << "the level still waits for its first touch";

    play();
    EXPECT_TRUE(enemy("Target").isAlive());
    EXPECT_FALSE(enemy("Far").isInited()) << "off screen";
    EXPECT_FALSE(enemy("Blind").isInited()) << "no main renderer: never on screen";
    const auto woken = world.events().recorded("enemy activated");
    ASSERT_EQ(woken.size(), 1u);
    EXPECT_EQ(woken[0]["object"], "Target");
}

TEST_F(EnemyCore, TargetWithoutLevelControllerWakesWhenDrawn) {
    // The controller goes before the lone target is built, so the target never has one to wait
    // for. That is why no touch is needed here.
    world.remove(*world.find("GamePlay"));
    Object& root = world.createObject("Lone target");
    Object& body = world.createObject("Body", &root);
    auto& renderer = body.addComponent<MeshRenderer>();
    renderer.model = "#box";
    auto& target = root.addComponent<TargetEnemy>();
    target.mainRenderer = Ref<MeshRenderer>(&renderer);
    frames(3);
    EXPECT_TRUE(target.isAlive());
}

TEST_F(EnemyCore, IgnoredHitsChangeAndShowNothing) {
    play();
    TargetEnemy& far = enemy("Far");
    TargetEnemy& blind = enemy("Blind");
    // Waking these two by hand gets them past the "not awake" reason for ignoring a hit, which
    // leaves visibility as the one under test.
    far.ActivateEnemy();    // awake but off screen
    blind.ActivateEnemy();  // awake, drawn, but with no main renderer to tell
    TargetEnemy& dead = enemy("Target");
    dead.Hurt(100, {0, 0, 1});
    ASSERT_FALSE(dead.isAlive());
    BaseEnemy& waiting = decoy();  // on screen, never woken
    frames(3);
    ASSERT_TRUE(waiting.isMainRendererVisible());
    // Drops the records of the Target's own death and of the wake-ups, so the zero counts at the
    // end speak only of the four ignored hits.
    world.events().clearRecorded();

    struct Case {
        const char* what;
        BaseEnemy* enemy;
    };
    for (const Case& c : {Case{"waiting", &waiting}, Case{"off screen", &far},
                          Case{"no main renderer", &blind}, Case{"dead", &dead}}) {
        // Each enemy is compared with its own earlier life, because they differ: the dead one
        // stands at 10 - 100 = -90 and must stay there. A hit of 4 would not kill the others, so
        // one that got through would show as hurt.
        const float before = c.enemy->life;
        c.enemy->Hurt(4, {0, 0, 0});
        frame();
        EXPECT_EQ(c.enemy->life, before) << c.what;
    }
    EXPECT_EQ(count("enemy hurt"), 0u);
    EXPECT_EQ(count("object copied"), 0u) << "no sparks, no explosion";
    EXPECT_EQ(count("tween started"), 0u) << "no flash";
    EXPECT_EQ(count("counter"), 0u) << "nothing reported";
}

// The fatal hit is the life divided by the damage, rounded up: 10 / 4 gives 3 and 10 / 5 gives 2.
// The second case pins the boundary, where a life of exactly 0 already counts as dead.
TEST_F(EnemyCore, LifeRunsOutAtExactlyZero) {
    struct Case {
        float life;
        int damage;
        int fatalHit;  // 1-based
    };
    for (const Case c :
         {Case{10, 4, 3}, Case{10, 5, 2}, Case{10, 10, 1}, Case{10, 3, 4}, Case{0.5f, 1, 1}}) {
        JournalEnemy& e = decoy();
        e.life = c.life;
        frame();
        e.ActivateEnemy();
        frame();
        ASSERT_TRUE(e.isMainRendererVisible());
        int hits = 0;
        // The limit of 10 ends the loop if the enemy never dies, so a mistake fails the count
        // below instead of hanging the test.
        while (e.isAlive() && hits < 10) {
            e.Hurt(c.damage, {0, 0, -2});
            ++hits;
        }
        EXPECT_EQ(hits, c.fatalHit) << c.life << " - " << c.damage;
        // The life is not held at zero: three hits of 4 take 10 down to -2.
        EXPECT_FLOAT_EQ(e.life, c.life - float(c.damage * c.fatalHit));
        // The reference e must not be used past this point. Each case builds a new decoy.
        world.remove(e.object());
    }
    // 10 with hits of 4: the life after each hit.
    JournalEnemy& e = decoy();
    frame();
    e.ActivateEnemy();
    frame();
    std::vector<float> lives;
    for (int i = 0; i < 3; ++i) {
        e.Hurt(4, {0, 0, -2});
        lives.push_back(e.life);
    }
    EXPECT_EQ(lives, (std::vector<float>{6, 2, -2}));
}

TEST_F(EnemyCore, SurvivedHitFlashesAndSparksWhereItLanded) {
    play();
    TargetEnemy& target = enemy("Target");
    // 3 off a life of 10 leaves 7, so this hit is survived and must show both sparks and flash.
    target.Hurt(3, {0.5f, 0.2f, 1.5f});
    const auto hurt = world.events().recorded("enemy hurt");
    ASSERT_EQ(hurt.size(), 1u);
    EXPECT_EQ(hurt[0]["damage"], 3);
    EXPECT_EQ(hurt[0]["life"], 7.0);

    const auto sparks = copiesOf("Sparkles");
    ASSERT_EQ(sparks.size(), 1u);
    Object* spark = world.find(sparks[0]);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->transform().position(), vec3(0.5f, 0.2f, 1.5f));
    EXPECT_EQ(spark->transform().rotation(), quat(1, 0, 0, 0));

    // Toward red for 0.2 s, then back to white over 0.2 s, on every part in the list.
    auto& body = *world.find("Target/Body")->getComponent<MeshRenderer>();
    auto& turret = *world.find("Target/Turret")->getComponent<MeshRenderer>();
    // At 60 frames a second, 6 frames are 0.1 s, midway through the turn toward red. The 24 that
    // follow bring it to 0.5 s, past the 0.4 s the whole flash takes.
    frames(6);
    for (const MeshRenderer* r : {&body, &turret}) {
        // Red stays at full strength throughout, as both white and the flash colour have it. Only
        // green and blue fall.
        EXPECT_EQ(r->color.r, 1.0f);
        EXPECT_LT(r->color.g, 0.5f);
        EXPECT_LT(r->color.b, 0.5f);
    }
    frames(24);
    EXPECT_EQ(body.color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(turret.color, (Color{1, 1, 1, 1}));
    // Two parts with two tweens each, one toward red and one back, make 4.
    size_t tints = 0;
    for (const auto& e : world.events().recorded("tween finished")) tints += e["kind"] == "tint";
    EXPECT_EQ(tints, 4u);

    // Sparks last 2 s.
    frames(76);
    EXPECT_NE(world.find(sparks[0]), nullptr);
    frames(45);
    EXPECT_EQ(world.find(sparks[0]), nullptr);
}

TEST_F(EnemyCore, DestructionReportsInOrderAndLeavesAfterThreeSeconds) {
    play();
    TargetEnemy& target = enemy("Target");
    // 6 off 10 leaves 4, so the next hit of 4 lands on exactly zero. Waiting out this flash
    // matters: a tween still running would be counted against the fatal hit below.
    target.Hurt(6, {0, 0, 1});
    frames(30);  // the flash is over
    // The first hit made sparks of its own. Without clearing, they would be found by the check
    // that the fatal hit makes none.
    world.events().clearRecorded();
    target.Hurt(4, {0, 0, 1});  // exactly 0

    EXPECT_EQ(reports(), (std::vector<std::string>{"destroyedEnemies 1", "enemy destroyed 30",
                                                   "earnedStars 30"}));
    EXPECT_TRUE(copiesOf("Sparkles").empty()) << "the fatal hit shows no sparks";
    EXPECT_EQ(world.system<Tweens>()->activeCount(), 0u) << "and no flash";
    const auto booms = copiesOf("Explosion");
    ASSERT_EQ(booms.size(), 1u);
    EXPECT_EQ(world.find(booms[0])->transform().position(), vec3(0, 0, 1));

    // Gone from view and from hits at once; the smoke stops; the path follower is removed.
    Object& self = *world.find("Target");
    for (auto* r : self.getComponentsInChildren<MeshRenderer>(true)) EXPECT_FALSE(r->enabled());
    for (auto* c : self.getComponentsInChildren<Collider>(true)) EXPECT_FALSE(c->enabled());
    EXPECT_FALSE(world.find("Target/Turret/Smoke")->getComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(self.getComponent<PathFollower>(), nullptr);
    EXPECT_FALSE(target.isAlive());

    // A second fatal hit, now or later, reports nothing more.
    target.Hurt(100, {0, 0, 1});
    // The log has not been cleared since the fatal hit, so 3 is the first destruction's reports
    // and nothing more.
    EXPECT_EQ(reports().size(), 3u);

    // Removal is due at 180 frames, so it is bracketed: 175 are just short of 3 s and 185 just
    // past it.
    frames(175);
    EXPECT_NE(world.find("Target"), nullptr);
    frames(10);
    EXPECT_EQ(world.find("Target"), nullptr) << "removed 3 s after it was hidden";
}

TEST_F(EnemyCore, DestructionSoundFollowsTheSettingAtThatMoment) {
    struct Case {
        int sound;
        bool source;
        bool played;
    };
    // Only the value 1 turns the sound on: 2 is as silent as 0. The last case has the setting on
    // but no source to play.
    for (const Case c :
         {Case{1, true, true}, Case{0, true, false}, Case{2, true, false}, Case{1, false, false}}) {
        // On while the enemy is built and woken, then changed just before the hit. An enemy that
        // remembered the early value would play in the 0 and 2 cases and fail.
        world.store().set("sound", 1);
        JournalEnemy& e = decoy();
        if (c.source) e.object().addComponent<SoundSource>().sound = SoundRef{"explosion"};
        frame();
        e.ActivateEnemy();
        frame();
        world.events().clearRecorded();
        world.store().set("sound", c.sound);  // read at the blast, not at load
        e.Hurt(10, {0, 0, -2});
        EXPECT_EQ(count("sound played"), c.played ? 1u : 0u) << c.sound << " " << c.source;
        const auto r = reports();
        ASSERT_EQ(r.size(), 3u) << "reports happen either way";
        EXPECT_TRUE(r.back().starts_with("earnedStars")) << r.back();
        world.remove(e.object());
        frame();
    }
}

TEST_F(EnemyCore, RewardVariantsStillReport) {
    play();
    // No sound source, no templates, no bonus drop, five stars.
    TargetEnemy& far = enemy("Far");
    // Play has already begun, so moving the enemy into view is enough: it wakes by itself within
    // two frames, without a call to ActivateEnemy.
    far.transform().setPosition({0, 0, 0});
    frames(2);
    ASSERT_TRUE(far.isAlive());
    far.Hurt(10, {0, 0, 0});
    EXPECT_EQ(reports(), (std::vector<std::string>{"destroyedEnemies 1", "enemy destroyed 5",
                                                   "earnedStars 5"}));
    // Zero stars: still a destroyed enemy, paid 0.
    JournalEnemy& e = decoy();
    e.starsReward = 0;
    frame();
    e.ActivateEnemy();
    frame();
    e.Hurt(10, {0, 0, -2});
    // The log still holds the first kill, so its three entries come first. The second kill raises
    // destroyedEnemies to 2 but leaves earnedStars at 5, and that unchanged total is reported all
    // the same.
    EXPECT_EQ(reports(), (std::vector<std::string>{"destroyedEnemies 1", "enemy destroyed 5",
                                                   "earnedStars 5", "destroyedEnemies 2",
                                                   "enemy destroyed 0", "earnedStars 5"}));
}

TEST_F(EnemyCore, KindsOverrideEveryStep) {
    play();
    JournalEnemy& killed = decoy();
    frame();
    killed.ActivateEnemy();
    frame();
    killed.Hurt(10, {0, 0, -2});
    // The kill reaches all three overrides, although the waking and the hit are calls into the
    // core.
    EXPECT_EQ(journal, (std::vector<std::string>{"activate", "explode", "hide killed"}));

    // Missed: only lost stars; hidden and removed the same way.
    journal.clear();
    // The journal and the event log are separate records, and both must be emptied before the
    // second enemy.
    world.events().clearRecorded();
    JournalEnemy& missed = decoy();
    frame();
    missed.ActivateEnemy();
    missed.Miss();
    EXPECT_EQ(journal, (std::vector<std::string>{"activate", "hide missed"}));
    // 7 is the decoy's own reward, counted as lost. No destroyed or earned entry may appear beside
    // it.
    EXPECT_EQ(reports(), (std::vector<std::string>{"enemy missed 7", "lostStars 7"}));
    EXPECT_TRUE(copiesOf("Explosion").empty());
    EXPECT_FALSE(missed.isAlive());
    // A missed enemy waits in the world for its removal just as a killed one does, so a late shot
    // can still reach it and must be ignored.
    missed.Hurt(10, {0, 0, -2});
    EXPECT_EQ(count("enemy hurt"), 0u);
}

}  // namespace
}  // namespace tf
