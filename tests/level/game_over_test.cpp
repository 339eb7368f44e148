// The end of a level: the first report decides, a win saves at once, a loss earns nothing, and
// the results panel fills line by line on its timeline while the music fades.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "level/results_fixture.h"
#include "platform/audio/sound_source.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace tf {
namespace {

using test::ResultsLevel;
using Lines = std::vector<std::pair<std::string, int>>;

// Checks on recorded times allow one frame of error, because an event can only fall on a frame
// boundary.
constexpr double kFrame = HeadlessHost::kFrameTime;
// Ceiling of the 32-bit star totals; one more star would overflow a signed value.
constexpr int32_t kMaxStars = std::numeric_limits<int32_t>::max();

// Game time of the first event of a kind about one object (and clip, when given).
std::optional<double> firstTime(ResultsLevel& l, const char* event, const std::string& object,
                                const char* clip = nullptr) {
    // Events are scanned in the order they were recorded, so the first match is the earliest.
    // value() with a default lets an event without an object or clip field simply fail to match.
    // The time is absolute game time, so callers subtract the moment of the report.
    for (const auto& e : l.world.events().recorded(event))
        if (e.value("object", "") == object && (!clip || e.value("clip", "") == clip))
            return e["time"].get<double>();
    return std::nullopt;
}

// Reduces the whole event log to what one object's sound did, in order: "sound played" becomes
// "played", since the prefix "sound " is six characters long.
std::vector<std::string> soundsOf(ResultsLevel& l, const std::string& object) {
    std::vector<std::string> out;
    for (const auto& e : l.world.events().recorded()) {
        const std::string name = e["event"];
        // The name is tested first because other events may have no object field, and reading a
        // missing key from a const JSON value is not allowed.
        if (name.starts_with("sound ") && e["object"] == object) out.push_back(name.substr(6));
    }
    return out;
}

// The loss is reported first and the win straight after it, so a later report that still counted
// would show up in the panel, the saved progress or the number of level ends.
TEST(GameOver, TheFirstReportDecidesAndALostLevelEarnsNothing) {
    // The seeded values make a wrongly counted win visible: it would raise completed from 3 to 4
    // and Stars from 500 to 580.
    ResultsLevel l(4, {{"Stars", 500}, {"completed", 3}});
    l.startPlay();
    l.game().AddEarnedStars(80);
    l.game().ShowGameOver(false);
    l.game().ShowGameOver(true);
    l.run(10);

    EXPECT_EQ(l.eventCount("level end"), 1);
    EXPECT_TRUE(l.ui("GameOverPanel")->activeSelf());
    EXPECT_FALSE(l.ui("LevelCompletedPanel")->activeSelf());
    // The 80 won and the 150 of the two active enemies left (not the inactive one's 1000).
    EXPECT_EQ(l.finishedLines(), (Lines{{"GOEarnStarsLabel", 0},
                                        {"GOLostStarsLabel", 230},
                                        {"GOEnemiesLabel", 0},
                                        {"GOLifeLabel", 0},
                                        {"GOSpeedLabel", 0}}));
    EXPECT_EQ(l.text("GameOverPanel/GOEarnStarsCount"), "0");
    EXPECT_EQ(l.text("GameOverPanel/GOLostStarsCount"), "230");
    // A loss must leave the store as it was seeded. The default of -1 tells a missing key from a
    // stored value, and stars_earned was never seeded, so it could exist only if the game had
    // written it.
    EXPECT_EQ(l.eventCount("progress saved"), 0);
    EXPECT_EQ(l.world.store().get("Stars", -1), 500);
    EXPECT_EQ(l.world.store().get("completed", -1), 3);
    EXPECT_FALSE(l.world.store().has("stars_earned"));
}

// No frame runs between the report and the store checks, so the save has to happen inside
// ShowGameOver itself and not later on the results timeline.
TEST(GameOver, AWinSavesItsProgressAtTheReport) {
    struct Case {
        int level, completedBefore, completedAfter;
    };
    // Level 4 is won once by a player who already has 6 levels, which must stay 6, and once by a
    // player with 2, which rises to 4. Replaying an early level never lowers the progress.
    for (const Case c : {Case{4, 6, 6}, Case{4, 2, 4}}) {
        SCOPED_TRACE(c.completedBefore);
        ResultsLevel l(c.level,
                       {{"completed", c.completedBefore}, {"Stars", 500}, {"stars_earned", 900}});
        l.startPlay();
        l.game().AddEarnedStars(120);
        l.game().ShowGameOver(true);
        EXPECT_EQ(l.world.store().get("completed", -1), c.completedAfter);
        EXPECT_EQ(l.world.store().get("Stars", -1), 620);
        EXPECT_EQ(l.world.store().get("stars_earned", -1), 1020);
        // The 120 stars go onto both totals: 500 + 120 = 620 and 900 + 120 = 1020. The completed
        // level is expected in the event only when it changed.
        nlohmann::json written = {{"Stars", 620}, {"stars_earned", 1020}};
        if (c.completedAfter != c.completedBefore) written["completed"] = c.completedAfter;
        const auto saved = l.world.events().recorded("progress saved");
        ASSERT_EQ(saved.size(), 1u);
        for (const auto& [key, value] : written.items()) EXPECT_EQ(saved[0][key], value) << key;
        // The loop above looks only for expected keys, so an unwanted completed entry needs its
        // own check.
        EXPECT_FALSE(saved[0].contains("completed") && c.completedAfter == c.completedBefore);

        // A bullet still in flight pays before the line starts: shown, but not saved.
        l.game().AddEarnedStars(5);
        // The line shows 120 + 5 = 125 because it reads the counter when it starts, while the
        // store keeps the 620 written at the report.
        l.run(5);
        ASSERT_FALSE(l.finishedLines().empty());
        EXPECT_EQ(l.finishedLines()[0], (std::pair<std::string, int>{"GOEarnStarsLabel", 125}));
        EXPECT_EQ(l.world.store().get("Stars", -1), 620);
    }
}

// Adding 120 to a total 10 below the limit would overflow, and the second total is already at the
// limit. Both must end at the largest value instead of wrapping to a negative one.
TEST(GameOver, SavedStarsStopAtTheLargestValue) {
    ResultsLevel l(2, {{"Stars", kMaxStars - 10}, {"stars_earned", kMaxStars}});
    l.startPlay();
    l.game().AddEarnedStars(120);
    l.game().ShowGameOver(true);
    EXPECT_EQ(l.world.store().get("Stars", 0), kMaxStars);
    EXPECT_EQ(l.world.store().get("stars_earned", 0), kMaxStars);
    EXPECT_EQ(l.world.store().get("completed", 0), 2);
}

TEST(GameOver, TheResultsFollowTheirTimeline) {
    ResultsLevel l;
    l.startPlay();
    l.game().AddEarnedStars(7);
    // Taken before the report, this is the zero point for the times checked below.
    const double end = l.now();
    l.game().ShowGameOver(true);

    // At once: the panel opens empty but for its background and title; the in-game interface
    // hides.
    EXPECT_TRUE(l.ui("LevelCompletedPanel")->activeSelf());
    EXPECT_FLOAT_EQ(l.ui<Image>("LevelCompletedPanel/Background")->alpha(), 1);
    EXPECT_FLOAT_EQ(l.ui<Text>("LevelCompletedPanel/GOHeader")->alpha(), 1);
    for (const char* hidden : {"GOStarIconL", "GOEarnStarsLabel", "GOSpeedIconR", "RestartButton"})
        EXPECT_FLOAT_EQ(l.ui<Graphic>(std::string("LevelCompletedPanel/") + hidden)->alpha(), 0)
            << hidden;
    // The caption is a graphic of its own with its own alpha, so hiding the button does not prove
    // that its text is hidden.
    EXPECT_FLOAT_EQ(l.ui<Text>("LevelCompletedPanel/NextButton/Caption")->alpha(), 0);
    // The clip starts within the report itself, hence the tight tolerance. A missing event becomes
    // -1 and fails the check.
    EXPECT_NEAR(firstTime(l, "clip started", "Canvas/IngamePanel", "hide_panel").value_or(-1), end,
                1e-5);

    auto* panel = l.ui<CanvasGroup>("LevelCompletedPanel");
    auto* restart = l.ui<RectTransform>("LevelCompletedPanel/RestartButton");
    auto* next = l.ui<RectTransform>("LevelCompletedPanel/NextButton");
    // Stops one frame short of 2.05 s, when the buttons must still be at rest and ignore input.
    // The two frames that follow step across that moment, so the pair of checks pins it down to a
    // frame on either side.
    l.run(2.05 - kFrame);
    EXPECT_FALSE(panel->blocksInput);
    EXPECT_FLOAT_EQ(restart->anchoredPosition.x, -100);
    l.run(2 * kFrame);
    // The buttons jump out to their sides and are usable while they slide back in.
    EXPECT_TRUE(panel->blocksInput);
    EXPECT_LT(restart->anchoredPosition.x, -350);
    EXPECT_GT(next->anchoredPosition.x, 350);
    l.run(1);
    EXPECT_FLOAT_EQ(restart->anchoredPosition.x, -100);
    EXPECT_FLOAT_EQ(next->anchoredPosition.x, 100);
    EXPECT_FLOAT_EQ(l.ui<Text>("LevelCompletedPanel/NextButton/Caption")->alpha(), 1);
    // Carries the clock to about 5 s after the report, well past the first result line at 3.05 s,
    // so that the events read below have been recorded.
    l.run(2);

    // Turns an absolute event time into seconds since the report. A missing event gives -1, which
    // matches none of the expected times.
    const auto at = [&](std::optional<double> t) { return t ? *t - end : -1; };
    EXPECT_NEAR(at(firstTime(l, "clip started", "Canvas/LevelCompletedPanel", "show_panel")), 1.5,
                kFrame);
    EXPECT_NEAR(at(firstTime(l, "clip started", "Canvas/BackgroundEnd", "show_panel")), 1.5,
                kFrame);
    EXPECT_NEAR(at(firstTime(l, "tween started", "Canvas/LevelCompletedPanel/GOStarIconL")), 3.05,
                kFrame);
    const auto lines = l.world.events().recorded("result line started");
    ASSERT_FALSE(lines.empty());
    // The line starts a frame after its icon's tween, so the accepted range runs from 3.05 s to
    // two frames later.
    EXPECT_NEAR(lines[0]["time"].get<double>() - end, 3.05 + kFrame, kFrame);
    // The enemies left were booked with the panel's entry, once.
    const auto counters = l.world.events().recorded("counter");
    ASSERT_FALSE(counters.empty());
    // The 7 earned stars were counted before the report, so the last counter event belongs to the
    // enemies left. It carries the running total, and booking them twice would show 300.
    EXPECT_EQ(counters.back()["name"], "lostStars");
    EXPECT_EQ(counters.back()["value"], 150);
    EXPECT_NEAR(counters.back()["time"].get<double>() - end, 1.5, kFrame);
}

TEST(GameOver, ACounterStepsByOneUpToTenAndByTwentyAbove) {
    struct Case {
        int value;
        std::vector<std::string> shown;
    };
    // Values up to ten count singly. Above ten the step is twenty, cut off at the value: 11 is
    // reached in one step, and 45 goes 20, 40, 45.
    const std::vector<Case> cases = {
        {0, {"0"}},
        {7, {"0", "1", "2", "3", "4", "5", "6", "7"}},
        {10, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {11, {"0", "11"}},
        {45, {"0", "20", "40", "45"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ResultsLevel l;
        l.startPlay();
        l.game().AddEarnedStars(c.value);
        l.game().ShowGameOver(true);
        // Stops just before the first line starts at 3.05 s, so the loop can watch the count frame
        // by frame from its beginning.
        l.run(3);
        std::vector<std::string> shown;
        std::vector<double> times;
        const std::string counter = "LevelCompletedPanel/GOEarnStarsCount";
        // The limit of 300 frames ends the loop even if the line never finishes; the checks after
        // it then fail instead of the test hanging.
        for (int i = 0; i < 300 && l.finishedLines().empty(); ++i) {
            l.frame();
            if (l.eventCount("result line started") == 0) continue;
            const std::string now = l.text(counter);
            // Only changes are kept, so a number that stands for several frames is listed once,
            // with the time it first appeared. The two vectors stay in step.
            if (shown.empty() || shown.back() != now) {
                shown.push_back(now);
                times.push_back(l.now());
            }
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(l.finishedLines().at(0),
                  (std::pair<std::string, int>{"GOEarnStarsLabel", c.value}));
        // Ticks 0.05 s apart up to ten, one frame (asked: 0.01 s) apart above.
        if (shown.size() > 2) {
            // Needs three shown values, which leaves out 0 and 11.
            EXPECT_NEAR(times[2] - times[1], c.value > 10 ? kFrame : 0.05, 1e-3);
        }

        const std::string icon = "Canvas/LevelCompletedPanel/GOStarIconR1";
        // Counts the scale tweens started on the icon. A line that counted something starts two of
        // them, and half a second later the icon must be back at its normal size.
        int bounces = 0;
        for (const auto& e : l.world.events().recorded("tween started"))
            bounces += e["object"] == icon && e["kind"] == "scale";
        // With nothing to count, the line finishes without ticking, without the closing sound and
        // without moving its icon.
        if (c.value == 0) {
            EXPECT_TRUE(soundsOf(l, "Tick").empty());
            EXPECT_TRUE(soundsOf(l, "TickEnd").empty());
            EXPECT_EQ(bounces, 0);
        } else {
            EXPECT_EQ(soundsOf(l, "Tick"), (std::vector<std::string>{"played", "stopped"}));
            EXPECT_EQ(soundsOf(l, "TickEnd"), (std::vector<std::string>{"played"}));
            EXPECT_EQ(bounces, 2);
            l.run(0.5);
            EXPECT_FLOAT_EQ(l.ui("LevelCompletedPanel/GOStarIconR1")->transform().localScale().x,
                            1);
        }
    }
}

TEST(GameOver, TheMusicFadesByAHundredthEverySevenTenthsOfASecond) {
    ResultsLevel l;
    l.startPlay();
    auto* music = l.world.find("GamePlay")->getComponent<SoundSource>();
    const double end = l.now();
    l.game().ShowGameOver(true);
    // From 0.05: 0.05, 0.04, 0.03, 0.02, 0.01, each held 0.7 s, then the music stops.
    for (const float expected : {0.05f, 0.04f, 0.03f, 0.02f, 0.01f}) {
        // Samples in the middle of each 0.7 s step, far from the moments when the volume changes,
        // so frame rounding cannot pick the neighbouring value.
        l.run(0.35);
        EXPECT_NEAR(music->volume, expected, 1e-5);
        l.run(0.35);
    }
    // Five steps of 0.7 s end at 3.5 s; this goes a little past it so that the stop has been
    // recorded.
    l.run(0.1);
    const auto stopped = firstTime(l, "sound stopped", "GamePlay");
    ASSERT_TRUE(stopped);
    EXPECT_NEAR(*stopped - end, 3.5, kFrame);
}

// The settings may silence the level but must not change the results: all five lines still finish
// and the first still reaches 45.
TEST(GameOver, MusicAndSoundOffLeaveTheMusicAndTheCountersSilent) {
    ResultsLevel l(1, {{"music", 0}, {"sound", 0}});
    l.startPlay();
    l.game().AddEarnedStars(45);
    l.game().ShowGameOver(true);
    l.run(10);
    // Ten seconds is far longer than the 3.5 s fade, so an untouched volume shows that the fade
    // never ran.
    EXPECT_FLOAT_EQ(l.world.find("GamePlay")->getComponent<SoundSource>()->volume, 0.05f);
    EXPECT_TRUE(soundsOf(l, "GamePlay").empty());
    for (const auto& e : l.world.events().recorded("sequence started"))
        EXPECT_NE(e["name"], "StopMusicSmoothly");
    EXPECT_TRUE(soundsOf(l, "Tick").empty());
    EXPECT_TRUE(soundsOf(l, "TickEnd").empty());
    EXPECT_EQ(l.finishedLines().size(), 5u);
    EXPECT_EQ(l.finishedLines()[0].second, 45);
}

TEST(GameOver, TheResultsShowTheReadyVideoAndThenFallBackToTheInterstitial) {
    ResultsLevel l(1, {}, /*scriptedAds=*/true);
    l.frame();
    // Both kinds are made ready beforehand, so the order in which they appear shows the game's
    // preference and not what happened to be available.
    l.ads->fillInterstitials();
    l.ads->fillRewarded();
    l.startPlay();
    // Drops whatever was called up to here, so that index 0 below is the first ad after the
    // report.
    l.ads->clearCalls();
    l.game().ShowGameOver(true);
    // No frame has run since the report, so the video is requested inside ShowGameOver; the
    // interstitial follows within the next 2.1 s.
    ASSERT_EQ(l.ads->shown().size(), 1u);
    EXPECT_EQ(l.ads->shown()[0].kind, AdKind::Rewarded);
    l.run(2.1);
    ASSERT_EQ(l.ads->shown().size(), 2u);
    EXPECT_EQ(l.ads->shown()[1].kind, AdKind::Interstitial);
}

// A scene without the panels, sounds or vehicle is malformed, but the level still ends, counts
// its lines and leaves for the next scene instead of stopping the game.
TEST(GameOver, ALevelWithoutItsPanelsStillEndsAndLeaves) {
    World world;
    HeadlessHost host{world, 480, 800};
    test::prepareGameWorld(world);
    // Gives every scene index the same bare fixture, so the jump to the next level at the end has
    // something to load.
    world.setSceneLoader([](World& w, int index, std::string& error) {
        return loadScene(w, TF_FIXTURES "/results_bare.json", index, error);
    });
    std::string error;
    ASSERT_TRUE(world.loadSceneNow(3, error)) << error;
    world.frame(HeadlessHost::kFrameTime);
    // One finger going down starts play; the input is emptied afterwards so the later frames run
    // without a touch.
    world.input().setFrame({Touch{0, {240, 300}, {0, 0}, TouchPhase::Began}}, false);
    world.frame(HeadlessHost::kFrameTime);
    world.input().setFrame({}, false);
    GamePlay& game = *world.findComponent<GamePlay>();
    game.AddEarnedStars(3);
    game.ShowGameOver(true);
    // Enough frames for all five lines to finish, although there is no panel to show them on.
    for (int i = 0; i < 600; ++i) world.frame(HeadlessHost::kFrameTime);
    EXPECT_EQ(world.events().recorded("result line finished").size(), 5u);
    EXPECT_EQ(world.store().get("Stars", 0), 3);

    // From scene 3 the button must lead to scene 4. The game reference is not used after this
    // call, because the scene change replaces the objects it belongs to.
    game.NextLevelButtonEvent();
    for (int i = 0; i < 100; ++i) world.frame(HeadlessHost::kFrameTime);
    EXPECT_EQ(world.sceneIndex(), 4);
}

}  // namespace
}  // namespace tf
