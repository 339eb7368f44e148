// The level controller on a small level: the vehicle it picks, the quality it applies, the
// first touch, the pause, the counters and the end of the level.
#include "level/game_play.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game_types.h"
#include "hosts/headless/headless_host.h"
#include "level/game_camera.h"
#include "platform/anim/animation.h"
#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "platform/data/state_dump.h"
#include "platform/engine_setup.h"
#include "platform/render/light.h"
#include "platform/render/quality.h"
#include "platform/store/store.h"
#include "platform/ui/canvas_group.h"
#include "support/game_world.h"
#include "support/scripted_taps.h"
#include "vehicles/base_controller.h"

namespace tf {
namespace {

using Settings = std::vector<std::pair<std::string, int>>;

// Gives each test its own world with the engine systems in place. A test seeds the store through
// load(), advances time one frame at a time with the input it wants, and then reads the result
// from the components, the state dump or the event log. The world is declared before the host that
// refers to it, so it is also destroyed after it.
struct GamePlayLevel : ::testing::Test {
    World world;
    HeadlessHost host{world, 480, 800};

    void SetUp() override { test::prepareGameWorld(world); }

    // Settings go into the store before the scene is loaded, because the controller picks the
    // vehicle and the quality while loading. A failed ASSERT leaves only this function, not the
    // calling test, but the test is still marked as failed.
    void load(int level = 1, const Settings& settings = {}) {
        for (const auto& [key, value] : settings) world.store().set(key, value);
        std::string error;
        ASSERT_TRUE(loadScene(world, TF_FIXTURES "/gameplay_level.json", level, error)) << error;
    }

    // Looks the controller up on each call and does not check for null, so a GamePlay object must
    // exist first.
    GamePlay& game() { return *world.find("GamePlay")->getComponent<GamePlay>(); }
    // A private field as the state dump shows it.
    nlohmann::json field(const char* name) {
        // Relies on GamePlay being the first component of its object; another one placed before it
        // in the fixture would make these reads look at the wrong fields.
        return dumpObject(*world.find("GamePlay"))["components"][0]["fields"][name];
    }
    std::string state() { return field("gameState"); }

    // Sets the whole input anew for one frame. A touch or back key from the previous call is not
    // carried over, so a plain frame() means no finger and no key.
    void frame(std::vector<Touch> touches = {}, bool back = false) {
        world.input().setFrame(std::move(touches), back);
        world.frame(HeadlessHost::kFrameTime);
    }
    // Static, so that tests which build their own World can use it too.
    static Touch finger(int id, TouchPhase phase) { return Touch{id, {240, 300}, {0, 0}, phase}; }
    void touchDown() { frame({finger(0, TouchPhase::Began)}); }
    void back() { frame({}, true); }

    // Lists the states in the order they were entered, which also reveals a state that was entered
    // and left again between two checks.
    std::vector<std::string> recordedStates() {
        std::vector<std::string> out;
        for (const auto& e : world.events().recorded("level state")) out.push_back(e["state"]);
        return out;
    }
    // The sound events of one object, in order ("played", "paused", "stopped").
    std::vector<std::string> soundsOf(const std::string& path) {
        std::vector<std::string> out;
        for (const auto& e : world.events().recorded()) {
            const std::string name = e["event"];
            if (name.starts_with("sound ") && e["object"] == path) out.push_back(name.substr(6));
        }
        return out;
    }
    float intensity(const char* light) {
        return world.find(light)->getComponent<Light>()->intensity;
    }
    // Null when nothing carries the Player tag or the tagged object has no BaseController.
    BaseController* vehicle() {
        Object* v = world.findWithTag("Player");
        return v ? v->getComponent<BaseController>() : nullptr;
    }
};

// The setting counts from 1 while vehicleID counts from 0, so a choice of 2 gives index 1. Being
// bought is a separate flag, and both are needed.
TEST_F(GamePlayLevel, PlaysTheSecondVehicleOnlyWhenChosenAndBought) {
    struct Case {
        Settings settings;
        const char* played;
        int vehicleID;
    };
    // Besides the plain choices, the cases cover values just below and above the valid range and
    // the smallest int. That one is written as a subtraction because 2147483648 does not fit an
    // int literal.
    const Case cases[] = {
        {{}, "FirstVehicle", 0},
        {{{"selected_vehicle", 1}, {"Vehicle2", 1}}, "FirstVehicle", 0},
        {{{"selected_vehicle", 2}, {"Vehicle2", 1}}, "SecondVehicle", 1},
        // A stale or hand-edited choice never reads past the list or hands out a vehicle
        // nobody bought.
        {{{"selected_vehicle", 2}}, "FirstVehicle", 0},
        {{{"selected_vehicle", 0}, {"Vehicle2", 1}}, "FirstVehicle", 0},
        {{{"selected_vehicle", 3}, {"Vehicle2", 1}}, "FirstVehicle", 0},
        {{{"selected_vehicle", -2147483647 - 1}}, "FirstVehicle", 0},
    };
    for (const Case& c : cases) {
        // The vehicle is picked during loading, so each case needs a fresh world with its own
        // store; the fixture's world stays unused here.
        World w;
        HeadlessHost h{w, 480, 800};
        installEngineSystems(w);
        w.log().setQuiet(true);
        for (const auto& [key, value] : c.settings) w.store().set(key, value);
        std::string error;
        ASSERT_TRUE(loadScene(w, TF_FIXTURES "/gameplay_level.json", 1, error)) << error;
        const std::vector<Object*> players = w.findAllWithTag("Player");
        // Exactly one tagged object also shows that the vehicle not chosen does not stay in play
        // beside the other. It is an ASSERT because the first entry is read next.
        ASSERT_EQ(players.size(), 1u) << c.played;
        EXPECT_EQ(players[0]->name(), c.played);
        EXPECT_EQ(w.find("GamePlay")->getComponent<GamePlay>()->vehicleID, c.vehicleID) << c.played;
    }
}

TEST_F(GamePlayLevel, WaitsFrozenAndDimmedUntilTheFirstTouch) {
    load();
    EXPECT_EQ(recordedStates(), std::vector<std::string>{"Intro"});
    // The copy stands where its template stands until play starts.
    ASSERT_NE(vehicle(), nullptr);
    EXPECT_EQ(vehicle()->object().transform().position(), vec3(1.5f, 3, -5));
    frame();
    EXPECT_EQ(world.clock().timeScale(), 0);
    // Each light loses 0.1 while waiting: the sun goes from 1.0 to 0.9 and the lamp from 0.5 to
    // 0.4.
    EXPECT_FLOAT_EQ(intensity("Sun"), 0.9f);
    EXPECT_FLOAT_EQ(intensity("Lamp"), 0.4f);
    // Only lights on active objects at creation take part.
    EXPECT_EQ(field("lights").size(), 2u);
    // The controller keeps the undimmed values, which are what the lights return to when play
    // starts.
    EXPECT_EQ(field("lightsIntens"), (nlohmann::json{1.0f, 0.5f}));
    // Time passing alone must not start the level.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(state(), "Intro");
}

TEST_F(GamePlayLevel, TheFirstTouchStartsPlay) {
    load(1, {{"Vehicle1Upgrade2", 1}});
    frame();
    auto* camera = world.findComponent<GameCamera>();
    const vec3 before = vehicle()->object().transform().position();
    // Both the position and the view's edge are read before the touch, because the touch moves the
    // vehicle and sets the camera scrolling.
    const float lowerEdge = camera->getLowerBound(before);

    touchDown();
    EXPECT_EQ(state(), "Playing");
    EXPECT_TRUE(game().isPlaying());
    EXPECT_EQ(world.clock().timeScale(), 1);
    EXPECT_FLOAT_EQ(intensity("Sun"), 1.0f);
    EXPECT_FLOAT_EQ(intensity("Lamp"), 0.5f);
    // Sideways place and height kept, two units ahead of the view's lower edge.
    const vec3 placed = vehicle()->object().transform().position();
    EXPECT_FLOAT_EQ(placed.x, before.x);
    EXPECT_FLOAT_EQ(placed.y, before.y);
    EXPECT_NEAR(placed.z, lowerEdge + 2, 1e-4f);
    // The upgrade bought in the store has reached the vehicle by the time play starts.
    EXPECT_EQ(vehicle()->upgrade, 2);
    EXPECT_TRUE(camera->scrolling());
    EXPECT_EQ(soundsOf("GamePlay"), std::vector<std::string>{"played"});
    // The prompt can no longer be found once play has started, and the in-game panel takes over
    // input while its opening clip runs.
    EXPECT_EQ(world.find("startText"), nullptr);
    auto* ingame = world.find("Canvas/IngamePanel");
    EXPECT_TRUE(ingame->getComponent<CanvasGroup>()->blocksInput);
    EXPECT_TRUE(ingame->getComponent<Animation>()->isPlaying("show_panel"));
}

TEST_F(GamePlayLevel, PlayStartsOnceAndOnlyFromAFingerGoingDown) {
    // A finger resting on the screen since the load, moving and still, starts nothing; once
    // it is lifted, a new touch does. Two fingers down in one frame start play once.
    load();
    // None of these four phases is a finger going down, so the level has to stay in its intro
    // through all of them.
    frame({finger(0, TouchPhase::Moved)});
    frame({finger(0, TouchPhase::Stationary)});
    frame({finger(0, TouchPhase::Ended)});
    frame({finger(1, TouchPhase::Canceled)});
    EXPECT_EQ(state(), "Intro");
    frame({finger(0, TouchPhase::Began), finger(1, TouchPhase::Began)});
    // A further finger during play must not start the level again.
    frame({finger(2, TouchPhase::Began)});
    EXPECT_EQ(recordedStates(), (std::vector<std::string>{"Intro", "Playing"}));
    // The state list alone could hide a repeated start, so the camera and the music are checked as
    // well: each must have started once.
    EXPECT_EQ(world.events().recorded("camera started").size(), 1u);
    EXPECT_EQ(soundsOf("GamePlay"), std::vector<std::string>{"played"});
}

TEST_F(GamePlayLevel, TheBackKeyPausesAndResumesOnlyWhilePlaying) {
    load();
    frame();
    // Before the first touch, time already stands still; the back key must neither pause the level
    // nor start it.
    back();
    EXPECT_EQ(state(), "Intro");
    EXPECT_EQ(world.clock().timeScale(), 0);
    // The pause button cannot pause a level that has not started either.
    game().PauseButtonEvent();
    EXPECT_EQ(state(), "Intro");
    // An inactive panel is not found by its path, so null means that it was not opened.
    EXPECT_EQ(world.find("Canvas/PausePanel"), nullptr);

    touchDown();
    back();
    EXPECT_EQ(state(), "Paused");
    EXPECT_EQ(world.clock().timeScale(), 0);
    back();
    EXPECT_EQ(state(), "Playing");
    EXPECT_EQ(world.clock().timeScale(), 1);

    // The end is final: the back key, the pause button and the resume button must all leave the
    // state alone.
    game().ShowGameOver(false);
    back();
    game().PauseButtonEvent();
    game().ResumeButtonEvent();
    EXPECT_EQ(state(), "GameOver");
    EXPECT_EQ(recordedStates(),
              (std::vector<std::string>{"Intro", "Playing", "Paused", "Playing", "GameOver"}));
}

TEST_F(GamePlayLevel, ThePanelsButtonsPauseAndResume) {
    load();
    std::string error;
    // The press in frame 10 starts play, and the two taps then go to the buttons by name, through
    // the real input path instead of direct calls.
    const test::Script taps =
        test::Script().press(10, {40, 40}).tap(60, "PauseButton").tap(90, "ResumeButton");
    ASSERT_TRUE(test::scriptTaps(host, world, taps.text(), error)) << error;
    host.run({120, 0});
    std::vector<int> frames;
    for (const auto& e : world.events().recorded("level state")) frames.push_back(e["frame"]);
    EXPECT_EQ(recordedStates(),
              (std::vector<std::string>{"Intro", "Playing", "Paused", "Playing"}));
    // Play starts in the very frame the finger goes down, while a button acts one frame after its
    // tap begins: 60 gives 61 and 90 gives 91. The resume also shows that buttons still work while
    // game time is stopped.
    EXPECT_EQ(frames, (std::vector<int>{0, 10, 61, 91}));
}

TEST_F(GamePlayLevel, PausingTwiceDimsOnceAndResumingRestores) {
    load();
    frame();
    touchDown();
    game().PauseButtonEvent();
    // Dimming has to start from the stored intensities and not from the current ones, or this
    // second pause would bring the sun to 0.8 and the lamp to 0.3.
    game().PauseButtonEvent();
    EXPECT_FLOAT_EQ(intensity("Sun"), 0.9f);
    EXPECT_FLOAT_EQ(intensity("Lamp"), 0.4f);
    // The pointer is kept because the panel cannot be looked up any more after resuming, although
    // its alpha is still checked then.
    Object* pause = world.find("Canvas/PausePanel");
    ASSERT_NE(pause, nullptr);
    EXPECT_FLOAT_EQ(pause->getComponent<CanvasGroup>()->alpha, 1);
    EXPECT_TRUE(pause->getComponent<CanvasGroup>()->blocksInput);
    auto* ingame = world.find("Canvas/IngamePanel")->getComponent<CanvasGroup>();
    // The in-game panel is both invisible and deaf to input during the pause; otherwise its
    // buttons could still be pressed under the pause panel.
    EXPECT_FLOAT_EQ(ingame->alpha, 0);
    EXPECT_FALSE(ingame->blocksInput);
    game().ResumeButtonEvent();
    EXPECT_FLOAT_EQ(intensity("Sun"), 1.0f);
    EXPECT_FLOAT_EQ(intensity("Lamp"), 0.5f);
    EXPECT_EQ(world.find("Canvas/PausePanel"), nullptr);
    EXPECT_FLOAT_EQ(pause->getComponent<CanvasGroup>()->alpha, 0);
    EXPECT_FLOAT_EQ(ingame->alpha, 1);
    EXPECT_TRUE(ingame->blocksInput);
    // A second pause repeats the pause, which a paused source takes in its stride.
    EXPECT_EQ(soundsOf("GamePlay"),
              (std::vector<std::string>{"played", "paused", "paused", "played"}));
    // Two pause clicks and one resume click.
    EXPECT_EQ(soundsOf("Click"), (std::vector<std::string>{"played", "played", "played"}));
}

// Pauses and resumes once with the buttons and once with the back key, so both ways are shown to
// respect the settings.
TEST_F(GamePlayLevel, MusicAndClicksOffStayUntouched) {
    load(1, {{"music", 0}, {"sound", 0}});
    frame();
    touchDown();
    game().PauseButtonEvent();
    game().ResumeButtonEvent();
    back();
    back();
    EXPECT_EQ(state(), "Playing");
    EXPECT_TRUE(soundsOf("GamePlay").empty());
    EXPECT_TRUE(soundsOf("Click").empty());
}

TEST_F(GamePlayLevel, QualityStepPicksThePresetAndThePlainWater) {
    // The steps 0, 1 and 2 select the presets 6, 7 and 8; the two lower ones also swap the water.
    // Values outside that range, here 3 and -1, change neither.
    struct Case {
        int quality;
        int preset;  // -1: the preset in force is kept
        bool plainWater;
    };
    for (Case c : {Case{0, 6, true}, Case{1, 7, true}, Case{2, 8, false}, Case{3, -1, false},
                   Case{-1, -1, false}}) {
        World w;
        HeadlessHost h{w, 480, 800};
        installEngineSystems(w);
        w.log().setQuiet(true);
        // Starts from a preset that no step selects, so a kept preset cannot be mistaken for a
        // chosen one.
        w.system<Quality>()->setLevel(3);
        w.store().set("quality", c.quality);
        std::string error;
        ASSERT_TRUE(loadScene(w, TF_FIXTURES "/gameplay_level.json", 1, error)) << error;
        EXPECT_EQ(w.system<Quality>()->level(), c.preset < 0 ? 3 : c.preset) << c.quality;
        // The two detailed water objects must be gone in exactly the cases where the plain one is
        // present, so the level never shows both or neither.
        EXPECT_EQ(w.find("Water") == nullptr, c.plainWater) << c.quality;
        EXPECT_EQ(w.find("Ripple_water") == nullptr, c.plainWater) << c.quality;
        EXPECT_EQ(w.find("WaterSimple") != nullptr, c.plainWater) << c.quality;
    }
}

// Step 0 would normally replace the water, but this world has no plain water to put in its place,
// so the detailed objects must stay.
TEST_F(GamePlayLevel, WithoutPlainWaterOnlyTheQualityChanges) {
    world.store().set("quality", 0);
    world.createObject("Water");
    world.createObject("Ripple_water");
    Object& holder = world.createObject("GamePlay");
    // The component is added while its object is inactive, so the controller comes up only when
    // the object is switched on, with its surroundings complete.
    holder.setActive(false);
    holder.addComponent<GamePlay>();
    holder.setActive(true);
    EXPECT_EQ(world.system<Quality>()->level(), 6);
    EXPECT_NE(world.find("Water"), nullptr);
    EXPECT_NE(world.find("Ripple_water"), nullptr);
    // A level without vehicles, camera or panels still waits and starts without harm.
    frame();
    touchDown();
    game().PauseButtonEvent();
    game().ShowGameOver(true);
    EXPECT_EQ(state(), "GameOver");
    // With no vehicles in the scene there is no player, and callers of getPlayer() have to expect
    // null.
    EXPECT_EQ(game().getPlayer(), nullptr);
}

TEST_F(GamePlayLevel, UpgradeLevelIsTheHighestBoughtOfThePlayedVehicle) {
    struct Case {
        int level;
        Settings settings;
        int upgrade;
    };
    // The level decides the pair of vehicles: levels 1 and 3 use vehicles 1 and 2, level 7 uses 3
    // and 4, level 12 uses 5 and 6. The selected place in the pair then decides whose flags count.
    // In the first case upgrades 1 and 3 are bought without 2 and the result is 3, so gaps do not
    // matter.
    const Case cases[] = {
        {7,
         {{"selected_vehicle", 2},
          {"Vehicle4", 1},
          {"Vehicle4Upgrade1", 1},
          {"Vehicle4Upgrade3", 1}},
         3},
        {1, {}, 0},
        // The flags of the other vehicle of the range, or of another range, do not count.
        {7, {{"Vehicle4Upgrade5", 1}, {"Vehicle1Upgrade4", 1}, {"Vehicle3Upgrade1", 1}}, 1},
        {12, {{"selected_vehicle", 2}, {"Vehicle6", 1}, {"Vehicle6Upgrade5", 1}}, 5},
        // Only 1 means bought.
        {3, {{"Vehicle1Upgrade2", 2}, {"Vehicle1Upgrade1", 1}}, 1},
    };
    for (const Case& c : cases) {
        World w;
        HeadlessHost h{w, 480, 800};
        installEngineSystems(w);
        w.log().setQuiet(true);
        for (const auto& [key, value] : c.settings) w.store().set(key, value);
        std::string error;
        ASSERT_TRUE(loadScene(w, TF_FIXTURES "/gameplay_level.json", c.level, error)) << error;
        // The upgrade is read after the first touch, so each case runs one waiting frame and then
        // one with a finger going down.
        w.frame(HeadlessHost::kFrameTime);
        w.input().setFrame({finger(0, TouchPhase::Began)}, false);
        w.frame(HeadlessHost::kFrameTime);
        auto* v = w.findWithTag("Player")->getComponent<BaseController>();
        EXPECT_EQ(v->upgrade, c.upgrade) << "level " << c.level;
    }
}

TEST_F(GamePlayLevel, CountersTakeEveryReportAndTheEndCountsOnce) {
    load();
    frame();
    touchDown();
    game().AddEarnedStars(30);
    game().AddLostStars(20);
    game().AddDestroyedEnemy();
    game().IncreaseLifeBonus();
    game().IncreaseSpeedBonus();
    // Showing a bonus adds nothing to the counters: the event list below has no entry for it.
    game().ShowBonus(vec3(0, 0, 10));

    game().ShowGameOver(true);
    // The second report contradicts the first, so the single level end with a win shows that the
    // first one stood.
    game().ShowGameOver(false);
    // A bullet still in flight pays after the end.
    game().AddEarnedStars(15);
    game().AddDestroyedEnemy();

    // Payments after the end are still added: 30 + 15 = 45 stars, and the second enemy makes 2.
    EXPECT_EQ(field("earnedStars"), 45);
    EXPECT_EQ(field("lostStars"), 20);
    EXPECT_EQ(field("destroyedEnemies"), 2);
    EXPECT_EQ(field("lifeBonus"), 1);
    EXPECT_EQ(field("speedBonus"), 1);
    const auto ends = world.events().recorded("level end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["win"], true);
    EXPECT_EQ(recordedStates().back(), "GameOver");
    std::vector<std::pair<std::string, int>> counters;
    for (const auto& e : world.events().recorded("counter"))
        counters.emplace_back(e["name"], e["value"]);
    // Each event carries the new total and not the amount added, so the late payment appears as 45
    // instead of 15.
    EXPECT_EQ(counters, (std::vector<std::pair<std::string, int>>{{"earnedStars", 30},
                                                                  {"lostStars", 20},
                                                                  {"destroyedEnemies", 1},
                                                                  {"lifeBonus", 1},
                                                                  {"speedBonus", 1},
                                                                  {"earnedStars", 45},
                                                                  {"destroyedEnemies", 2}}));
}

}  // namespace
}  // namespace tf
