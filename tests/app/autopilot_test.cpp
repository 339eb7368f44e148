// The autopilot plays through the touches a finger would make: a tap starts the level, then
// one held drag steers the aircraft.
#include "app/autopilot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/fields.h"
#include "../support/game_world.h"
#include "../support/menu_scene.h"
#include "enemies/base_enemy.h"
#include "hosts/headless/headless_host.h"
#include "level/game_play.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/data/scene_loader.h"
#include "platform/paths/path.h"
#include "platform/paths/path_follower.h"
#include "platform/render/camera.h"
#include "vehicles/air_controller.h"
#include "vehicles/base_controller.h"
#include "weapons/base_bullet.h"

namespace tf {
namespace {

// A level run by the headless host with the autopilot as its input.
struct PilotedLevel {
    World world;
    HeadlessHost host{world, 480, 800};
    Autopilot pilot;
    bool piloting = true;

    explicit PilotedLevel(const char* fixture, AutopilotSkill skill = AutopilotSkill::Expert,
                          uint64_t seed = 1)
        : pilot(skill, seed) {
        test::prepareGameWorld(world);
        std::string error;
        const bool loaded = loadScene(world, std::string(TF_FIXTURES) + "/" + fixture, 1, error);
        EXPECT_TRUE(loaded) << error;
        host.setInputProvider([this](TouchTracker& tracker) {
            if (piloting) pilot.update(world, {480, 800}, tracker);
        });
    }
    void seconds(float s) {
        for (float t = 0; t < s; t += host.frameTime()) host.step();
    }
    GamePlay& game() { return *world.findComponent<GamePlay>(); }
    vec3 aircraft() { return game().getPlayer()->transform().position(); }
    vec3 onScreen(vec3 p) { return Camera::main(world)->worldToScreenPoint(p); }
};

TEST(Autopilot, StartsTheLevelAndKeepsTheAircraftLowInTheView) {
    PilotedLevel run("autopilot_field.json");
    auto& world = run.world;
    auto seconds = [&](float s) { run.seconds(s); };
    auto game = [&]() -> GamePlay& { return run.game(); };
    auto aircraft = [&] { return run.aircraft(); };
    auto onScreen = [&](vec3 p) { return run.onScreen(p); };
    seconds(0.5f);
    ASSERT_TRUE(game().isPlaying());
    for (int i = 0; i < 10; ++i) {
        seconds(1);
        const vec3 s = onScreen(aircraft());
        EXPECT_GT(s.x, 0);
        EXPECT_LT(s.x, 480);
        EXPECT_GT(s.y, 0);
        EXPECT_LT(s.y, 800 * 0.5f) << "the aircraft keeps to the lower half of the view";
    }
    EXPECT_TRUE(world.events().recorded("vehicle hurt").empty());
}

TEST(Autopilot, LinesUpOnAnEnemyAhead) {
    PilotedLevel run("autopilot_turret.json");
    auto& world = run.world;
    auto seconds = [&](float s) { run.seconds(s); };
    auto game = [&]() -> GamePlay& { return run.game(); };
    auto aircraft = [&] { return run.aircraft(); };
    seconds(0.05f);
    ASSERT_TRUE(game().isPlaying());
    const float enemyX = world.findComponent<BaseEnemy>()->transform().position().x;
    const float startGap = std::abs(aircraft().x - enemyX);
    seconds(2);
    EXPECT_GT(startGap, 2);
    EXPECT_LT(std::abs(aircraft().x - enemyX), 1);
}

// Played as a person would, the bot's finger carries out each decision a reaction time late:
// for the first 0.25 s of the drag the aircraft stays where it started while the expert is
// already on its way; it still lines up on the enemy, within its aim error, and one seed
// flies one course.
TEST(Autopilot, AsAPersonItReactsLateAndAimsRoughly) {
    auto sideways = [](AutopilotSkill skill, uint64_t seed, float after) {
        PilotedLevel run("autopilot_turret.json", skill, seed);
        run.seconds(0.05f);
        EXPECT_TRUE(run.game().isPlaying());
        const float start = run.aircraft().x;
        run.seconds(after);
        return run.aircraft().x - start;
    };
    EXPECT_GT(std::abs(sideways(AutopilotSkill::Expert, 1, 0.2f)), 0.3f);
    EXPECT_LT(std::abs(sideways(AutopilotSkill::Human, 1, 0.2f)), 0.05f);

    PilotedLevel run("autopilot_turret.json", AutopilotSkill::Human, 7);
    run.seconds(0.05f);
    const float enemyX = run.world.findComponent<BaseEnemy>()->transform().position().x;
    run.seconds(3);
    const float gap = std::abs(run.aircraft().x - enemyX);
    EXPECT_LT(gap, 1 + Autopilot::kErrorReach);
    EXPECT_EQ(sideways(AutopilotSkill::Human, 7, 3), sideways(AutopilotSkill::Human, 7, 3));
}

// Runs `check` over the test field twice, held still and then piloted, each from a second into
// play with the events so far cleared.
template <class F>
void heldStillThenPiloted(F&& check) {
    for (bool pilotOn : {false, true}) {
        SCOPED_TRACE(pilotOn ? "piloted" : "held still");
        PilotedLevel run("autopilot_field.json");
        run.seconds(1);
        ASSERT_TRUE(run.game().isPlaying());
        run.piloting = pilotOn;
        run.world.events().clearRecorded();
        check(run, pilotOn);
    }
}

// A shot fired straight at the aircraft: held still, it is hit; piloted, it steps aside.
TEST(Autopilot, StepsAsideFromAShotAboutToHit) {
    heldStillThenPiloted([](PilotedLevel& run, bool pilotOn) {
        std::string error;
        Object* shot = loadTemplate(run.world, "templates/enemy_bullet.json", error);
        ASSERT_NE(shot, nullptr) << error;
        const vec3 from = run.aircraft() + vec3{0, 0, 14};
        Object* copy = run.world.instantiate(*shot, from, quat(1, 0, 0, 0));
        copy->getComponent<BaseBullet>()->Move(vec3{0, 0, -1});
        run.seconds(1.5f);
        EXPECT_EQ(run.world.events().recorded("vehicle hurt").empty(), pilotOn);
    });
}

// A flier coming down a curved path that meets a still aircraft: touching it ends the flight,
// so the bot must read where the path goes, not where the flier points now. The path starts
// off to the side and bends onto the aircraft's line only in its last stretch.
TEST(Autopilot, KeepsClearOfAFlierWhosePathBendsOntoIt) {
    heldStillThenPiloted([](PilotedLevel& run, bool pilotOn) {
        const vec3 a = run.aircraft();
        Object& route = run.world.createObject("Route");
        route.addComponent<Path>();
        // Points ahead of the aircraft's future spot: the scroll carries it 3 u/s forward.
        const vec3 points[] = {{a.x + 4, a.y, a.z + 20},
                               {a.x + 3.5f, a.y, a.z + 12},
                               {a.x, a.y, a.z + 5},
                               {a.x, a.y, a.z - 10}};
        for (const vec3& p : points) run.world.createObject("P", &route).transform().setPosition(p);
        std::string error;
        Object* flier = loadTemplate(run.world, "templates/flier_simple.json", error);
        ASSERT_NE(flier, nullptr) << error;
        Object* copy = run.world.instantiate(*flier, points[0], quat(1, 0, 0, 0));
        auto* follower = copy->getComponent<PathFollower>();
        follower->path = &route;
        follower->speed = 7;
        run.seconds(0.05f);  // on screen: it wakes and starts along the path
        ASSERT_TRUE(follower->started);
        run.seconds(3);
        EXPECT_EQ(run.world.events().recorded("vehicle destroyed").empty(), pilotOn);
    });
}

// Every scene load starts a new game for the bot: after a restart of the level, and after the
// menu and back, it taps to start the new level and steers its aircraft.
TEST(Autopilot, StartsOverAtEverySceneLoad) {
    PilotedLevel run("autopilot_field.json");
    run.world.setSceneLoader([](World& w, int index, std::string& error) {
        const char* file = index == 0 ? "/core_small.json" : "/autopilot_field.json";
        return loadScene(w, std::string(TF_FIXTURES) + file, index, error);
    });
    auto steering = [&] {
        auto* air = dynamic_cast<AirController*>(run.game().getPlayer());
        return air && test::fieldOf<bool>(*air, "isMoving");
    };
    run.seconds(1);
    ASSERT_TRUE(run.game().isPlaying());
    ASSERT_TRUE(steering());
    for (std::vector<int> loads : {std::vector<int>{1}, std::vector<int>{0, 1}}) {
        for (int index : loads) {
            run.world.loadScene(index);
            run.seconds(1);
        }
        ASSERT_EQ(run.world.sceneIndex(), 1);
        EXPECT_TRUE(run.game().isPlaying()) << loads.size() << " loads";
        EXPECT_TRUE(steering()) << loads.size() << " loads";
        EXPECT_LT(run.onScreen(run.aircraft()).y, 800 * 0.5f) << "it flies low in the view";
    }
}

// The bot plays the same at any frame rate: at 1/30 s and at 1/144 s frames it keeps the
// aircraft low in the view, never heads for the end marker while the view still scrolls (the
// camera moves in fixed steps, and most frames at 1/144 s have none), and the turret gets the
// same number of hits in.
TEST(Autopilot, PlaysTheSameAtTwoFrameTimes) {
    std::vector<size_t> hurt;
    for (float frameTime : {1 / 30.f, 1 / 144.f}) {
        PilotedLevel run("autopilot_turret.json");
        run.host.setFrameTime(frameTime);
        run.seconds(0.2f);
        ASSERT_TRUE(run.game().isPlaying());
        float farthestAhead = 0;
        for (float t = 0; t < 8; t += frameTime) {
            run.host.step();
            farthestAhead = std::max(farthestAhead, run.pilot.aim().z - run.aircraft().z);
            EXPECT_LT(run.onScreen(run.aircraft()).y, 800 * 0.5f) << frameTime;
        }
        EXPECT_LT(farthestAhead, 12) << "the aim stays inside the view at " << frameTime;
        hurt.push_back(run.world.events().recorded("vehicle hurt").size());
    }
    EXPECT_EQ(hurt[0], hurt[1]);
}

// The whole of level 1 flown by the bot, as `--autopilot --seed 1` flies it: it reaches the end
// marker alive, having shot enemies down and taken hits on the way (the level is dangerous).
TEST(Autopilot, FliesLevel1ToTheEnd) {
    World world;
    HeadlessHost host(world, 480, 800);
    test::prepareGameWorld(world);
    world.random().reseed(1);
    world.setSceneLoader(makeAssetSceneLoader());
    std::string error;
    ASSERT_TRUE(world.loadSceneNow(1, error)) << error;
    Autopilot pilot;
    host.setInputProvider([&](TouchTracker& tracker) { pilot.update(world, {480, 800}, tracker); });
    for (int frame = 0; frame < 150 * 60 && world.events().recorded("level end").empty(); ++frame)
        host.step();
    const auto ends = world.events().recorded("level end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0]["win"].get<bool>());
    EXPECT_EQ(world.events().recorded("vehicle reached end").size(), 1u);
    EXPECT_TRUE(world.events().recorded("vehicle destroyed").empty());
    EXPECT_GE(world.events().recorded("enemy destroyed").size(), 20u);
    EXPECT_FALSE(world.events().recorded("vehicle hurt").empty());
}

// Started at the menus, the bot taps the title card, next and start, and then plays the level
// the menus chose (level 1, stood in for by a small field).
TEST(Autopilot, TapsFromTheMenusToTheChosenLevelAndPlaysIt) {
    test::MenuScene m({{"completed", 3}});
    m.world.setSceneLoader(
        [&m, assets = makeAssetSceneLoader()](World& w, int index, std::string& error) {
            if (index == 0) return assets(w, index, error);
            m.requested.push_back(index);
            return loadScene(w, std::string(TF_FIXTURES) + "/autopilot_field.json", index, error);
        });
    m.load();
    Autopilot pilot;
    m.host.setInputProvider([&](TouchTracker& tracker) {
        pilot.update(m.world, {480, 800}, tracker);
    });
    for (int frame = 0; frame < 600 && m.world.sceneIndex() != 1; ++frame) m.host.step();
    ASSERT_EQ(m.world.sceneIndex(), 1);
    EXPECT_EQ(m.requested, (std::vector<int>{1}));
    std::vector<std::string> clicked;
    for (const auto& e : m.world.events().recorded("click")) clicked.push_back(e["element"]);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Canvas/TitleCard/PlayButton",
                                                 "Canvas/LevelsPanel/NextButton",
                                                 "Canvas/VehiclesPanel/StartButton"}));
    for (int frame = 0; frame < 120; ++frame) m.host.step();
    GamePlay* game = m.world.findComponent<GamePlay>();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->isPlaying());
}

}  // namespace
}  // namespace tf
