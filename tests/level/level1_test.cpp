// Level 1 as shipped: a scripted run of the real program that holds still and is shot down,
// the level checker's view of its pacing, and the look its texts take from the restyler.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game_types.h"
#include "hosts/headless/headless_host.h"
#include "level_check/level_report.h"
#include "menus/fonts_size_management.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "platform/ui/text.h"
#include "support/scripted_taps.h"

namespace tf {
namespace {

std::filesystem::path tempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto d = std::filesystem::temp_directory_path() /
             (std::string("tf_level1_") + info->name() + "_" +
              std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

int run(const std::string& args) {
    const std::string cmd = std::string(TF_BINARY) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<nlohmann::json> readEvents(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
}

const nlohmann::json* first(const std::vector<nlohmann::json>& events, const std::string& name) {
    for (const auto& e : events)
        if (e.is_object() && e.value("event", "") == name) return &e;
    return nullptr;
}

// A touch at frame 10 starts play; the finger lifts and nothing follows. The level is
// dangerous: an aircraft that never moves is shot down long before the middle of the run,
// while the scroll and the level's clock behave as in any run.
TEST(Level1, AnAircraftHeldStillIsShotDownBeforeTheMiddle) {
    const auto dir = tempDir();
    {
        std::ofstream script(dir / "script.jsonl");
        script << test::Script().press(10, {240, 200}, 2).text();
    }
    const auto events = dir / "events.jsonl";
    ASSERT_EQ(run("--headless --scene 1 --prefs " + (dir / "prefs").string() + " --script " +
                  (dir / "script.jsonl").string() + " --seconds 40 --events " + events.string()),
              0);
    const auto log = readEvents(events);

    std::vector<std::pair<std::string, int>> states;
    for (const auto& e : log)
        if (e.is_object() && e.value("event", "") == "level state")
            states.emplace_back(e["state"], e["frame"]);
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states[0], (std::pair<std::string, int>{"Intro", 0}));
    EXPECT_EQ(states[1], (std::pair<std::string, int>{"Playing", 10}));
    EXPECT_EQ(states.back().first, "GameOver");
    const auto* started = first(log, "camera started");
    ASSERT_TRUE(started);
    EXPECT_EQ((*started)["frame"], 10);

    const auto* destroyed = first(log, "vehicle destroyed");
    const auto* end = first(log, "level end");
    ASSERT_TRUE(destroyed && end);
    EXPECT_FALSE((*end)["win"].get<bool>());
    EXPECT_EQ(first(log, "vehicle reached end"), nullptr);
    // about 115 s of scroll from the touch to the end marker: the middle is near 57 s
    EXPECT_LT((*destroyed)["time"].get<double>() - (*started)["time"].get<double>(), 57.0);
    EXPECT_NE(first(log, "vehicle hurt"), nullptr) << "shot down by enemy fire";
}

// The level as the checker sees it: the scene rules hold and the pacing is that of a finished
// level (two minutes of scroll, enough enemies, none of them out of sight for good, no long
// empty stretch, more enemy life met in each 30 s than in the one before).
TEST(Level1, TheCheckerFindsAFinishedLevel) {
    const LevelReport r = checkLevel(scenePath(1), 1);
    EXPECT_TRUE(r.ok()) << r.summary();
    EXPECT_TRUE(r.balanced()) << r.summary();
    EXPECT_GE(r.playSeconds, 110) << r.summary();
    EXPECT_LE(r.playSeconds, 130) << r.summary();
    EXPECT_LE(r.longestEmptySeconds, 8) << r.summary();
    EXPECT_EQ(r.neverOnScreen, 0) << r.summary();
    EXPECT_GE(r.difficulty.size(), 3u) << r.summary();
}

// Every text of the level, in panels shown or hidden, takes the restyler's size and colour at
// the level's start, and fits its box by shrinking rather than spilling out of it.
TEST(Level1, EveryTextTakesTheRestylersSizeAndColour) {
    registerEngineComponents();
    registerGameComponents();
    auto world = std::make_unique<World>();
    auto host = std::make_unique<HeadlessHost>(*world, 480, 800);
    installEngineSystems(*world);
    world->log().setQuiet(true);
    world->setSceneLoader(makeAssetSceneLoader());
    std::string error;
    ASSERT_TRUE(world->loadSceneNow(1, error)) << error;
    world->frame(HeadlessHost::kFrameTime);

    ASSERT_TRUE(fontsSizeManagement::instance);
    const Color color = fontsSizeManagement::instance->color;
    const auto texts = world->findComponents<Text>(true);
    ASSERT_FALSE(texts.empty());
    for (const Text* t : texts) {
        const std::string where = t->object().name();
        EXPECT_EQ(t->fontSize, fontsSizeManagement::kFontSize) << where;
        EXPECT_EQ(t->color, color) << where;
        EXPECT_TRUE(t->bestFit) << where;
        EXPECT_LT(t->minFontSize, fontsSizeManagement::kFontSize) << where;
    }
    host.reset();
    world.reset();
}

}  // namespace
}  // namespace tf
