// The menus end to end, as scripts drive them: from a fresh store to level 1; spending 6500
// stars on the second aircraft and its first upgrade; and back from a won level, where the next
// level is open.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "level/game_play.h"
#include "menus/title_screen.h"
#include "support/menu_scene.h"
#include "support/scripted_taps.h"

namespace tf {
namespace {

using test::MenuScene;

// Runs the host until `done` or `frames` frames have passed.
bool runUntil(MenuScene& m, int frames, const std::function<bool()>& done) {
    // The condition is asked before each step and once more at the end, so an outcome reached in
    // the last frame counts, and no frame runs if it holds already. It is called again after it
    // has come true, so it must not change anything. False means the frames ran out.
    for (int i = 0; i < frames && !done(); ++i) m.host.step();
    return done();
}

TEST(MenuFlow, AScriptTapsFromAFreshStoreToLevel1) {
    MenuScene m;
    m.load();
    std::string error;
    ASSERT_TRUE(test::scriptTaps(m.host, m.world,
                                 test::Script()
                                     .tap(10, "TitleCard/PlayButton")
                                     .tap(40, "LevelsPanel/Level1Button")
                                     .tap(70, "LevelsPanel/NextButton")
                                     .tap(100, "VehiclesPanel/StartButton")
                                     .text(),
                                 error))
        << error;
    // The last tap is at frame 100, which leaves 200 frames for the change to the level.
    ASSERT_TRUE(runUntil(m, 300, [&] { return m.world.sceneIndex() == 1; }));
    EXPECT_EQ(m.requested, (std::vector<int>{1}));
    EXPECT_TRUE(m.world.events().recorded("script error").empty());
    EXPECT_EQ(m.saved("selected_level"), 1);
    // No vehicle was tapped: with a fresh store the first one is chosen by default.
    EXPECT_EQ(m.saved("selected_vehicle"), 1);
}

TEST(MenuFlow, SixThousandFiveHundredStarsBuyTheSecondAircraftAndItsFirstUpgrade) {
    MenuScene m({{"Stars", 6500}});
    m.load();
    std::string error;
    ASSERT_TRUE(test::scriptTaps(m.host, m.world,
                                 test::Script()
                                     .tap(10, "TitleCard/PlayButton")
                                     .tap(40, "LevelsPanel/NextButton")
                                     .tap(70, "VehiclesPanel/Vehicle2UpgradeButton")
                                     .tap(100, "VehiclesPanel/Vehicle2UpgradeButton")
                                     .tap(130, "UpgradePanel/Upgrade1Button")
                                     .tap(160, "UpgradePanel/BackButton")
                                     .tap(190, "VehiclesPanel/Vehicle2Button")
                                     .text(),
                                 error))
        << error;
    // A fixed number of frames, 40 past the last tap at 190, since no scene change marks the end.
    for (int i = 0; i < 230; ++i) m.host.step();
    EXPECT_TRUE(m.world.events().recorded("script error").empty());
    // The default of -1 tells a stored 0 from a key that is not there: the two purchases together
    // cost exactly the 6500.
    EXPECT_EQ(m.saved("Stars", -1), 0);
    EXPECT_EQ(m.saved("Vehicle2"), 1);
    EXPECT_EQ(m.saved("Vehicle2Upgrade1"), 1);
    EXPECT_EQ(m.saved("Vehicle1Upgrade1"), 0);
    EXPECT_EQ(m.saved("selected_vehicle"), 2);
    EXPECT_EQ(m.text("Canvas/VehiclesPanel/Stars/Count"), "0");
    EXPECT_EQ(m.picture("Canvas/VehiclesPanel/Vehicle2Upgrade1"), "upgrade_pip_lit");
}

// Level 1 and 2 are stood in for by the short fixture level, won by flying on to its end.
struct WonLevelRun : MenuScene {
    WonLevelRun() {
        // Replaces the scene loader for this run. Index 0 goes to the real menu and returns before
        // it is recorded, so the lambda adds only levels to the list. Other indices load the same
        // short level under the index asked for, which is why sceneIndex() can still tell level 1
        // from level 2. The lambda keeps a pointer to this object, so the object must stay where
        // it was built.
        world.setSceneLoader(
            [this, assets = makeAssetSceneLoader()](World& w, int index, std::string& error) {
                if (index == 0) return assets(w, index, error);
                requested.push_back(index);
                return loadScene(w, TF_FIXTURES "/01_short_level.json", index, error);
            });
    }
    // Looked up anew on each call, because a scene change replaces the level's objects.
    GamePlay* level() { return world.findComponent<GamePlay>(); }
    void touchToStart() {
        steps.frame({Touch{0, {240, 600}, {0, 0}, TouchPhase::Began}});
        steps.frame({Touch{0, {240, 600}, {0, 0}, TouchPhase::Ended}});
    }
};

TEST(MenuFlow, AfterWinningLevel1TheMenuReachedFromLevel2HasLevel2Open) {
    WonLevelRun m;
    m.open();
    m.tap("LevelsPanel/NextButton");
    m.tap("VehiclesPanel/StartButton", false);
    ASSERT_TRUE(runUntil(m, 200, [&] { return m.world.sceneIndex() == 1; }));
    // The index can change before the new scene has run; two frames let it start before it is
    // touched.
    m.steps.frames(2);
    m.touchToStart();
    ASSERT_TRUE(runUntil(m, 1500, [&] { return m.level()->resultsShown(); }));
    EXPECT_EQ(m.saved("completed"), 1);
    m.tap("LevelCompletedPanel/NextButton", false);
    ASSERT_TRUE(runUntil(m, 200, [&] { return m.world.sceneIndex() == 2; }));
    m.steps.frames(2);
    m.touchToStart();
    m.steps.seconds(0.5f);
    m.tap("PauseButton");
    m.tap("ExitButton", false);
    ASSERT_TRUE(runUntil(m, 200, [&] { return m.world.sceneIndex() == 0; }));
    m.steps.frames(2);

    EXPECT_EQ(m.requested, (std::vector<int>{1, 2}));
    // Straight to the levels menu: the card greeted the run once.
    EXPECT_FALSE(m.world.findComponent<TitleScreen>()->cardShown());
    EXPECT_TRUE(test::shown(m.panel("LevelsPanel")));
    // One level won opens the next: with "completed" at 1, level 2 is open but not chosen, and 3
    // stays locked.
    EXPECT_EQ(m.picture("Canvas/LevelsPanel/Level2Button"), "level_button");
    EXPECT_EQ(m.picture("Canvas/LevelsPanel/Level3Button"), "level_locked");
    m.tap("LevelsPanel/Level2Button");
    EXPECT_EQ(m.saved("selected_level"), 2);
    // What the win saved is still there, and level 2 starts again from the menus.
    const int stars = m.saved("Stars", -1);
    // Without any stars saved by the win, the comparison at the end would prove little.
    EXPECT_GT(stars, 0);
    m.tap("LevelsPanel/NextButton");
    m.tap("VehiclesPanel/StartButton", false);
    ASSERT_TRUE(runUntil(m, 200, [&] { return m.world.sceneIndex() == 2; }));
    EXPECT_EQ(m.requested, (std::vector<int>{1, 2, 2}));
    // Level 2 was left from the pause without a win, so neither saved value may have moved.
    EXPECT_EQ(m.saved("Stars", -1), stars);
    EXPECT_EQ(m.saved("completed"), 1);
}

}  // namespace
}  // namespace tf
