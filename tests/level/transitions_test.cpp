// Leaving a level: the results and pause buttons silence every gun, hide their panel, show the
// loading panel with the logo of the level being left, and load the other scene 1.5 s later.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "level/loading_menu.h"
#include "level/results_fixture.h"
#include "platform/anim/animation.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/scripted_taps.h"
#include "vehicles/base_controller.h"
#include "weapons/cannon_holder.h"

namespace tf {
namespace {

using test::ResultsLevel;

// The load that brought up the fixture's own level is in the record too, so the list begins with
// that level and a finished transition adds one index: {5} before the change, {5, 6} after it.
std::vector<int> loadedScenes(ResultsLevel& l) {
    std::vector<int> out;
    for (const auto& e : l.world.events().recorded("scene loaded")) out.push_back(e["index"]);
    return out;
}

std::string state(ResultsLevel& l) {
    return l.world.events().recorded("level state").back()["state"];
}

bool clipPlayed(ResultsLevel& l, const std::string& object, const char* clip) {
    for (const auto& e : l.world.events().recorded("clip started"))
        if (e["object"] == object && e["clip"] == clip) return true;
    return false;
}

TEST(Transitions, NextLeadsOnAndTheLastLevelBackToTheMenus) {
    struct Case {
        int level, next;
        const char* caption;
        const char* logo;  // of the level being left
        float logoY;
    };
    // Level 5 is the last with the aircraft logo and 6 the first with the tank, so the first case
    // tells the level being left from the one entered. 15 has no level after it: its button reads
    // "menu" and leads to scene 0.
    for (const Case c :
         {Case{5, 6, "next", "logo_aircraft", -60}, Case{8, 9, "next", "logo_tank", -20},
          Case{14, 15, "next", "logo_boat", -45}, Case{15, 0, "menu", "logo_boat", -45}}) {
        SCOPED_TRACE(c.level);
        ResultsLevel l(c.level);
        l.startPlay();
        l.game().ShowGameOver(true);
        l.run(2.1);
        EXPECT_EQ(l.text("LevelCompletedPanel/NextButton/Caption"), c.caption);

        l.game().NextLevelButtonEvent();
        // No frame runs between the click and the checks down to the canvas group, so the event,
        // panels, logo and clips must all come from the call itself.
        const auto started = l.world.events().recorded("transition started");
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0]["scene"], c.next);
        EXPECT_TRUE(l.ui("LoadingPanel")->activeSelf());
        EXPECT_TRUE(l.ui("BackgroundLoading")->activeSelf());
        auto* logo = l.ui<Image>("LoadingPanel/Logo");
        EXPECT_EQ(logo->picture.name, c.logo);
        EXPECT_EQ(logo->object().getComponent<RectTransform>()->anchoredPosition,
                  vec2(12, c.logoY));
        EXPECT_TRUE(clipPlayed(l, "Canvas/LevelCompletedPanel", "hide_panel"));
        EXPECT_TRUE(clipPlayed(l, "Canvas/BackgroundEnd", "hide_panel"));
        EXPECT_TRUE(clipPlayed(l, "Canvas/LoadingPanel", "show_panel"));
        EXPECT_FALSE(l.ui<CanvasGroup>("LevelCompletedPanel")->blocksInput);

        // 1.45 s and then 0.1 s put the 1.5 s delay between two checks: a load that comes too
        // early fails the first, one that comes too late the second.
        l.run(1.45);
        EXPECT_EQ(loadedScenes(l), (std::vector<int>{c.level}));
        l.run(0.1);
        EXPECT_EQ(loadedScenes(l), (std::vector<int>{c.level, c.next}));
        EXPECT_EQ(l.world.sceneIndex(), c.next);
    }
}

TEST(Transitions, ExitLeavesAPausedLevelWithTheClockRunning) {
    ResultsLevel l(3);
    l.startPlay();
    l.game().PauseButtonEvent();
    EXPECT_EQ(l.world.clock().timeScale(), 0);

    l.game().ExitButtonEvent();
    EXPECT_EQ(l.world.clock().timeScale(), 1);
    EXPECT_EQ(state(l), "GameOver");
    EXPECT_TRUE(clipPlayed(l, "Canvas/PausePanel", "hide_panel"));
    EXPECT_FALSE(clipPlayed(l, "Canvas/BackgroundEnd", "hide_panel"));
    EXPECT_FALSE(l.ui<CanvasGroup>("PausePanel")->blocksInput);
    EXPECT_EQ(l.ui<Image>("LoadingPanel/Logo")->picture.name, "logo_aircraft");

    // Nothing more leaves or pauses: a second exit, the back key, the pause button.
    l.game().ExitButtonEvent();
    l.frame({}, /*back=*/true);
    l.game().PauseButtonEvent();
    EXPECT_EQ(state(l), "GameOver");
    EXPECT_EQ(l.world.clock().timeScale(), 1);
    // The count of 1 shows that the second exit started no transition of its own.
    EXPECT_EQ(l.eventCount("transition started"), 1);

    l.run(1.5);
    EXPECT_EQ(loadedScenes(l), (std::vector<int>{3, 0}));
}

TEST(Transitions, ExitIsRefusedOnceTheLevelHasEnded) {
    ResultsLevel l;
    l.startPlay();
    l.game().ShowGameOver(false);
    l.game().ExitButtonEvent();
    // 2 s is longer than the 1.5 s delay, so a load begun by the refused exit would have shown up
    // in the list. The fixture's default level is 1.
    l.run(2);
    EXPECT_EQ(l.eventCount("transition started"), 0);
    EXPECT_EQ(loadedScenes(l), (std::vector<int>{1}));
}

TEST(Transitions, EveryGunFallsSilentAndTryAgainRestartsTheLevel) {
    ResultsLevel l(2);
    l.startPlay();
    CannonHolder* vehicle = l.game().getPlayer()->getCannonHolder();
    ASSERT_NE(vehicle, nullptr);
    // The player's guns are on once play has started; the enemies' are switched on by hand below.
    // Each holder has to start out active, or the later check for silence would prove nothing.
    EXPECT_TRUE(vehicle->isActivated());
    std::vector<CannonHolder*> guns{vehicle};
    for (const char* enemy : {"Turret/Guns", "Flier/Guns"}) {
        guns.push_back(l.world.find(enemy)->getComponent<CannonHolder>());
        guns.back()->ActivateCannons();
    }
    l.game().ShowGameOver(false);
    l.run(2.1);
    l.game().TryAgainButtonEvent();
    for (CannonHolder* holder : guns)
        EXPECT_FALSE(holder->isActivated()) << holder->object().path();
    EXPECT_TRUE(clipPlayed(l, "Canvas/GameOverPanel", "hide_panel"));
    EXPECT_TRUE(clipPlayed(l, "Canvas/BackgroundEnd", "hide_panel"));

    // 0.1 s more than the delay leaves the new copy of the level time to start and record its
    // state, which the check below reads as the newest entry.
    l.run(1.6);
    EXPECT_EQ(loadedScenes(l), (std::vector<int>{2, 2}));
    // The level starts over, frozen until the first touch.
    EXPECT_EQ(state(l), "Intro");
    EXPECT_EQ(l.world.clock().timeScale(), 0);
}

TEST(Transitions, AResultsButtonStopsTheResultsButNotTheLineRunning) {
    ResultsLevel l;
    l.startPlay();
    l.game().AddEarnedStars(7);
    l.game().ShowGameOver(true);
    while (l.eventCount("result line started") == 0) l.frame();
    // The loop stops as soon as the first line has started, so the click falls while that line is
    // still counting.
    l.game().RestartButtonEvent();
    l.run(1.45);
    // The earned line counts on to its end; the lost line never starts.
    EXPECT_EQ(l.eventCount("result line started"), 1);
    EXPECT_EQ(l.finishedLines(),
              (std::vector<std::pair<std::string, int>>{{"GOEarnStarsLabel", 7}}));
    l.run(0.1);
    EXPECT_EQ(loadedScenes(l), (std::vector<int>{1, 1}));
}

TEST(Transitions, ThePauseButtonAsksForAnInterstitialInEveryState) {
    ResultsLevel l(1, {}, /*scriptedAds=*/true);
    l.frame();
    // Counts the calls whose name contains "Interstitial", whatever they ask for, so the checks
    // compare with a count taken just before the press instead of a fixed number.
    const auto interstitialCalls = [&] {
        int n = 0;
        for (const auto& call : l.ads->calls())
            n += call.op.find("Interstitial") != std::string::npos;
        return n;
    };
    int before = interstitialCalls();
    l.game().PauseButtonEvent();
    EXPECT_EQ(state(l), "Intro");
    EXPECT_GT(interstitialCalls(), before);

    l.startPlay();
    l.game().ShowGameOver(true);
    // Counted afresh after ShowGameOver, so that a request made by the ending is not taken for one
    // made by the button.
    before = interstitialCalls();
    l.game().PauseButtonEvent();
    EXPECT_EQ(state(l), "GameOver");
    EXPECT_GT(interstitialCalls(), before);

    // A level started without the advertising manager simply shows none.
    l.world.remove(*l.world.find("Ads"));
    l.frame();
    l.game().PauseButtonEvent();
    EXPECT_EQ(state(l), "GameOver");
}

// Levels 1 to 5 get the aircraft, 6 to 10 the tank and the other numbers tried the boat, 0, -1 and
// 16 included. Both ends of each range are tried, and x stays 12 throughout.
TEST(Transitions, TheLogoFollowsTheRangeOfTheLevel) {
    ResultsLevel l;
    auto& menu = *l.ui("LoadingPanel")->getComponent<LoadingMenu>();
    auto* logo = l.ui<Image>("LoadingPanel/Logo");
    auto* rect = logo->object().getComponent<RectTransform>();
    struct Case {
        int level;
        const char* picture;
        float y;
    };
    for (const Case c :
         {Case{-1, "logo_boat", -45}, Case{0, "logo_boat", -45}, Case{1, "logo_aircraft", -60},
          Case{5, "logo_aircraft", -60}, Case{6, "logo_tank", -20}, Case{10, "logo_tank", -20},
          Case{11, "logo_boat", -45}, Case{15, "logo_boat", -45}, Case{16, "logo_boat", -45}}) {
        menu.InitLogo(c.level);
        EXPECT_EQ(logo->picture.name, c.picture) << c.level;
        EXPECT_EQ(rect->anchoredPosition, vec2(12, c.y)) << c.level;
    }
    // A panel with too few logos keeps the picture it has and still places it.
    menu.logoSprites.resize(1);
    // Level 7 lies in the tank range, whose picture is gone from the shortened list. The boat is
    // left over from the last case above, level 16, so the cases have to end with a boat; y still
    // becomes the tank's -20.
    menu.InitLogo(7);
    EXPECT_EQ(logo->picture.name, "logo_boat");
    EXPECT_EQ(rect->anchoredPosition, vec2(12, -20));
}

// Through the panel as a player meets it: a tap on "NextButton" does nothing until the buttons
// are usable, 2.05 s after the end, and then leads to the next level.
TEST(Transitions, ATapOnNextWorksOnceTheButtonsHaveComeIn) {
    ResultsLevel l;
    std::string error;
    // The level ends at frame 20, so the tap at 80 comes during the wait and the one at 160 after
    // it.
    const test::Script taps =
        test::Script().press(5, {40, 40}).tap(80, "NextButton").tap(160, "NextButton");
    ASSERT_TRUE(test::scriptTaps(l.host, l.world, taps.text(), error)) << error;
    l.host.setAfterFrame([&l](uint64_t frame) {
        if (frame == 20) l.game().ShowGameOver(true);
    });
    // 260 frames leave 100 after the second tap for the 1.5 s delay and the load.
    l.host.run({260, 0});
    const auto started = l.world.events().recorded("transition started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["scene"], 2);
    // Either tap would lead to level 2, so only the frame number shows which of them worked.
    EXPECT_GE(started[0]["frame"].get<int>(), 160);
    EXPECT_EQ(loadedScenes(l), (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace tf
