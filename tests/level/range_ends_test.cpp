// The last level of each range as shipped: a vehicle held still is destroyed, and the win
// panel's "next" leads on to the next range's first level with that range's first vehicle; the
// game's last level closes the loop: its "next" reads "menu", the loading panel shows the sea
// range's logo, and the menu scene loads.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "level/game_play.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/game_world.h"
#include "vehicles/base_controller.h"

namespace tf {
namespace {

struct RangeEnd {
    int scene;
    int seconds;  // longer than the level's play: a still vehicle is gone well before
    int next;
    const char* nextVehicle;  // none: the menus
};

const RangeEnd kRangeEnds[] = {
    {5, 170, 6, "Tank1"},    // the aircraft range leads to the land range
    {10, 190, 11, "Boat1"},  // the land range leads to the sea range
    {15, 200, 0, nullptr},   // the game's last level leads back to the menus
};

// How gtest names a case in its listing and its failures.
void PrintTo(const RangeEnd& level, std::ostream* os) {
    *os << "level " << level.scene;
}

std::string caseName(const ::testing::TestParamInfo<RangeEnd>& info) {
    return "Level" + std::to_string(info.param.scene);
}

class RangeEnds : public ::testing::TestWithParam<RangeEnd> {};

std::filesystem::path rangeEndsDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    auto d = std::filesystem::temp_directory_path() /
             (std::string("tf_range_end_") + name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

TEST_P(RangeEnds, AVehicleHeldStillIsDestroyed) {
    const RangeEnd& level = GetParam();
    const auto dir = rangeEndsDir();
    {
        std::ofstream script(dir / "script.jsonl");
        script << R"({"frame": 10, "touch": {"id": 0, "x": 240, "y": 200, "phase": "began"}})"
               << "\n"
               << R"({"frame": 12, "touch": {"id": 0, "x": 240, "y": 200, "phase": "ended"}})"
               << "\n";
    }
    const auto events = dir / "events.jsonl";
    const std::string cmd = std::string(TF_BINARY) + " --headless --scene " +
                            std::to_string(level.scene) + " --prefs " + (dir / "prefs").string() +
                            " --script " + (dir / "script.jsonl").string() + " --seconds " +
                            std::to_string(level.seconds) + " --events " + events.string() +
                            " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;

    bool destroyed = false, won = false, ended = false;
    std::ifstream in(events);
    for (std::string line; std::getline(in, line);) {
        const auto e = nlohmann::json::parse(line, nullptr, false);
        if (!e.is_object()) continue;
        const std::string name = e.value("event", "");
        if (name == "vehicle destroyed") destroyed = true;
        if (name == "level end" && !ended) {
            ended = true;
            won = e.value("win", true);
        }
    }
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(won);
    std::filesystem::remove_all(dir);
}

TEST_P(RangeEnds, NextLeadsToTheNextRange) {
    const RangeEnd& level = GetParam();
    World world;
    HeadlessHost host(world, 480, 800);
    test::prepareGameWorld(world);
    world.setSceneLoader(makeAssetSceneLoader());
    std::string error;
    ASSERT_TRUE(world.loadSceneNow(level.scene, error)) << error;
    int frames = 0;
    host.setInputProvider([&frames](TouchTracker& tracker) {
        if (frames == 1) tracker.down(0, {240, 200});
        if (frames == 2) tracker.up(0, {240, 200});
        ++frames;
    });
    auto seconds = [&](double s) {
        for (double t = 0; t < s && !world.quitRequested(); t += HeadlessHost::kFrameTime)
            host.step();
    };
    seconds(0.1);
    GamePlay* game = world.findComponent<GamePlay>();
    ASSERT_TRUE(game && game->isPlaying());
    game->ShowGameOver(true);
    seconds(2.2);  // the win panel's buttons have come in
    if (!level.nextVehicle) {
        const Object* next = world.find("GamePlay/Canvas/LevelCompletedPanel/NextButton");
        ASSERT_NE(next, nullptr);
        ASSERT_NE(next->getComponentInChildren<Text>(), nullptr);
        EXPECT_EQ(next->getComponentInChildren<Text>()->text, "menu");
    }
    game->NextLevelButtonEvent();
    const auto started = world.events().recorded("transition started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["scene"], level.next);
    if (!level.nextVehicle) {
        const Object* logo = world.find("GamePlay/Canvas/LoadingPanel/Logo");
        ASSERT_NE(logo, nullptr);
        ASSERT_NE(logo->getComponent<Image>(), nullptr);
        EXPECT_EQ(logo->getComponent<Image>()->picture.name, "logo_boat");
    }
    seconds(2);
    EXPECT_FALSE(world.quitRequested());
    EXPECT_EQ(world.sceneIndex(), level.next);
    if (!level.nextVehicle) {
        EXPECT_EQ(world.findComponent<GamePlay>(), nullptr);
        return;
    }
    // The next range's first level: its scene loads and waits for its first touch, with the
    // range's first vehicle.
    const GamePlay* next = world.findComponent<GamePlay>();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->isPlaying());
    ASSERT_NE(next->getPlayer(), nullptr);
    EXPECT_EQ(next->getPlayer()->object().name(), level.nextVehicle);
}

INSTANTIATE_TEST_SUITE_P(Shipped, RangeEnds, ::testing::ValuesIn(kRangeEnds), caseName);

}  // namespace
}  // namespace tf
