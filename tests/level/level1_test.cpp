// Level 1 as shipped: a scripted run of the real program from the first touch to the end
// marker, and the look its texts take from the restyler.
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
#include "menus/fonts_size_management.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "platform/ui/text.h"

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

// A touch at frame 10, a drag to the right and back, the finger lifted, then nothing: the
// aircraft must still fly the whole level on the scroll alone and reach the end marker.
TEST(Level1, ATouchStartsPlayAndTheUnsteeredAircraftReachesTheEndMarker) {
    const auto dir = tempDir();
    {
        std::ofstream script(dir / "script.jsonl");
        script << R"({"frame": 10, "touch": {"id": 0, "x": 240, "y": 200, "phase": "began"}})"
               << "\n"
               << R"({"frame": 30, "touch": {"id": 0, "x": 320, "y": 240, "phase": "moved"}})"
               << "\n"
               << R"({"frame": 60, "touch": {"id": 0, "x": 180, "y": 240, "phase": "moved"}})"
               << "\n"
               << R"({"frame": 90, "touch": {"id": 0, "x": 180, "y": 240, "phase": "ended"}})"
               << "\n";
    }
    const auto events = dir / "events.jsonl";
    ASSERT_EQ(run("--headless --scene 1 --prefs " + (dir / "prefs").string() + " --script " +
                  (dir / "script.jsonl").string() + " --seconds 135 --events " + events.string()),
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

    // The scroll starts with play and runs most of the level's length before it stops.
    const auto* started = first(log, "camera started");
    const auto* stopped = first(log, "camera stopped");
    ASSERT_TRUE(started && stopped);
    EXPECT_EQ((*started)["frame"], 10);
    EXPECT_GT((*stopped)["z"].get<double>() - (*started)["z"].get<double>(), 300.0);

    // The level ends there, won, about two minutes after the touch; nothing shot it down.
    const auto* reached = first(log, "vehicle reached end");
    ASSERT_TRUE(reached);
    EXPECT_EQ(first(log, "vehicle destroyed"), nullptr);
    EXPECT_EQ((*reached)["frame"], states.back().second);
    EXPECT_GT((*reached)["frame"].get<int>(), (*stopped)["frame"].get<int>());
    const double seconds = ((*reached)["time"].get<double>() - (*started)["time"].get<double>());
    EXPECT_GT(seconds, 105.0);
    EXPECT_LT(seconds, 135.0);
    // The guns found the targets on the way.
    EXPECT_NE(first(log, "enemy destroyed"), nullptr);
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
