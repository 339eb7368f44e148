// The last levels as shipped. A vehicle held still is lost in the last level of the land and
// sea ranges (the aircraft's, level 5, has its own test), and the game's last level closes the
// loop: its win panel's next button reads "menu", the loading panel shows the sea range's logo,
// and the menu scene loads.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "level/game_play.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/frame_stepper.h"
#include "support/game_world.h"

namespace tf {
namespace {

std::filesystem::path tempDir(int level) {
    auto d = std::filesystem::temp_directory_path() /
             ("tf_last_levels_" + std::to_string(level) + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

TEST(LastLevels, AVehicleHeldStillIsLostInTheLastLevelOfTheLandAndSeaRanges) {
    int checked = 0;
    for (int level : {10, 15}) {
        if (scenePath(level).empty()) continue;  // a range still being built
        SCOPED_TRACE(level);
        ++checked;
        const auto dir = tempDir(level);
        {
            // A touch starts play and the finger lifts at once.
            std::ofstream script(dir / "script.jsonl");
            script << R"({"frame": 10, "touch": {"id": 0, "x": 240, "y": 200, "phase": "began"}})"
                   << "\n"
                   << R"({"frame": 12, "touch": {"id": 0, "x": 240, "y": 200, "phase": "ended"}})"
                   << "\n";
        }
        const auto events = dir / "events.jsonl";
        const std::string cmd = std::string(TF_BINARY) + " --headless --scene " +
                                std::to_string(level) + " --prefs " + (dir / "prefs").string() +
                                " --script " + (dir / "script.jsonl").string() +
                                " --seconds 200 --events " + events.string() + " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;

        bool ended = false, won = true;
        std::ifstream in(events);
        for (std::string line; std::getline(in, line);) {
            const auto e = nlohmann::json::parse(line, nullptr, false);
            if (e.is_object() && e.value("event", "") == "level end" && !ended) {
                ended = true;
                won = e.value("win", true);
            }
        }
        EXPECT_TRUE(ended);
        EXPECT_FALSE(won);
        std::filesystem::remove_all(dir);
    }
    EXPECT_GE(checked, 1);
}

TEST(LastLevels, TheLastLevelsNextButtonLeadsBackToTheMenus) {
    World world;
    test::prepareGameWorld(world);
    world.setSceneLoader(makeAssetSceneLoader());
    std::string error;
    ASSERT_TRUE(world.loadSceneNow(15, error)) << error;
    test::FrameStepper steps{world};
    steps.frame({Touch{0, {240, 200}, {0, 0}, TouchPhase::Began}});
    steps.frame({Touch{0, {240, 200}, {0, 0}, TouchPhase::Ended}});
    steps.seconds(0.1f);
    GamePlay* game = world.findComponent<GamePlay>();
    ASSERT_TRUE(game && game->isPlaying());
    game->ShowGameOver(true);
    steps.seconds(2.2f);  // the win panel's buttons have come in

    Object* next = world.find("GamePlay/Canvas/LevelCompletedPanel/NextButton");
    ASSERT_NE(next, nullptr);
    const Text* caption = next->getComponentInChildren<Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "menu");

    game->NextLevelButtonEvent();
    const auto started = world.events().recorded("transition started");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["scene"], 0);
    const Object* logo = world.find("GamePlay/Canvas/LoadingPanel/Logo");
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->getComponent<Image>(), nullptr);
    EXPECT_EQ(logo->getComponent<Image>()->picture.name, "logo_boat");

    steps.seconds(2);
    EXPECT_FALSE(world.quitRequested());
    EXPECT_EQ(world.sceneIndex(), 0);
    EXPECT_EQ(world.findComponent<GamePlay>(), nullptr);
}

}  // namespace
}  // namespace tf
