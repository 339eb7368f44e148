// The level interface in a real window, stepped at a fixed 1/60 s so that a frame number is a
// moment of the results sequence: the results window counting up and complete, the loss
// window, the pause window and the loading panel with its range logo.
//
// With TF_SCREENSHOT_DIR set, the frames are kept there as PNG files (the pictures in
// docs/screenshots/ are made this way); otherwise they are written to the temporary folder
// and removed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "hosts/desktop/desktop_host.h"
#include "level/game_play.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/scene_loader.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_lookup.h"
#include "support/game_world.h"
#include "support/scripted_taps.h"

namespace tf {
namespace {

// The first touch at frame 10 starts play; the unsteered aircraft flies on to the end (the
// short level) or into a flier parked in its way (the lost one).
const test::Script& startTouch() {
    static const test::Script touch = test::Script().press(10, {240, 600}, 2);
    return touch;
}

struct Shot {
    bool written = false;
    ScreenPixels pixels;
};

// Runs `scene` (a file under tests/fixtures/ or a path under assets/) in a window up to frame
// `atFrame` with the touch script and `extra` lines, and keeps that frame.
Shot shoot(World& world, const std::string& scene, bool fixture, uint64_t atFrame,
           const std::string& name, const test::Script& extra = {}) {
    test::prepareGameWorld(world);
    std::string error;
    const std::string path =
        fixture ? std::string(TF_FIXTURES) + "/" + scene : (assetsRoot() / scene).string();
    EXPECT_TRUE(loadScene(world, path, 1, error)) << error;

    DesktopOptions o;
    const char* keep = std::getenv("TF_SCREENSHOT_DIR");
    const std::filesystem::path dir = keep ? keep : std::filesystem::temp_directory_path();
    o.screenshot = (dir / (name + ".png")).string();
    o.atFrame = atFrame;
    EXPECT_TRUE(test::parseScript(startTouch().text() + extra.text(), o.script, error)) << error;
    o.taps = [&world](const std::string& n, std::string& why) {
        return uiScreenRect(world, n, why);
    };
    DesktopHost host(world, o);
    Shot shot;
    if (!host.open(error)) {
        ADD_FAILURE() << error;
        return shot;
    }
    for (uint64_t f = 0; f < atFrame && !host.screenshotWritten(); ++f) host.step(1.0f / 60);
    shot.written = host.screenshotWritten();
    shot.pixels = host.screenshotPixels();
    if (!keep) std::filesystem::remove(o.screenshot);
    return shot;
}

std::string textOf(World& world, const char* path) {
    Object* o = world.find(path);
    return o && o->getComponent<Text>() ? o->getComponent<Text>()->text : "(none)";
}

// The navy of the results and pause windows: blue well above red.
bool navy(const ScreenPixels& p, int x, int y) {
    const uint8_t* c = p.at(x, y);
    return c[2] > c[0] + 30 && c[2] > 60;
}

// The orange of the title ribbon.
bool orange(const ScreenPixels& p, int x, int y) {
    const uint8_t* c = p.at(x, y);
    return c[0] > 200 && c[1] > 100 && c[2] < 90;
}

constexpr const char* kWon = "GamePlay/Canvas/LevelCompletedPanel/";
constexpr const char* kLost = "GamePlay/Canvas/GameOverPanel/";

TEST(LevelUiWindow, TheResultsWindowCountsTheLinesUpOneAfterAnother) {
    World world;
    // the level ends at frame 447; the lost line starts at frame 744 and counts from 0.5 s on
    const Shot shot = shoot(world, "01_short_level.json", true, 790, "results_countup");
    ASSERT_TRUE(shot.written);
    EXPECT_EQ(textOf(world, (std::string(kWon) + "GOEarnStarsCount").c_str()), "1050");
    const int shown = std::stoi(textOf(world, (std::string(kWon) + "GOLostStarsCount").c_str()));
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 800);
    EXPECT_TRUE(navy(shot.pixels, 240, 560));
    EXPECT_TRUE(orange(shot.pixels, 100, 96));
}

TEST(LevelUiWindow, TheResultsWindowEndsWithEveryLine) {
    World world;
    const Shot shot = shoot(world, "01_short_level.json", true, 1060, "results_end");
    ASSERT_TRUE(shot.written);
    EXPECT_EQ(textOf(world, (std::string(kWon) + "GOEarnStarsCount").c_str()), "1050");
    EXPECT_EQ(textOf(world, (std::string(kWon) + "GOEnemiesCount").c_str()), "3");
    EXPECT_EQ(textOf(world, (std::string(kWon) + "NextButton/Caption").c_str()), "next");
    EXPECT_TRUE(navy(shot.pixels, 240, 560));
}

TEST(LevelUiWindow, TheLossWindowShowsNothingEarned) {
    World world;
    const Shot shot = shoot(world, "01_short_loss.json", true, 860, "results_lost");
    ASSERT_TRUE(shot.written);
    EXPECT_EQ(textOf(world, (std::string(kLost) + "GOEarnStarsCount").c_str()), "0");
    EXPECT_EQ(textOf(world, (std::string(kLost) + "GOHeader").c_str()), "GAME OVER");
    EXPECT_TRUE(navy(shot.pixels, 240, 560));
}

TEST(LevelUiWindow, ThePauseWindowOpensOverTheLevel) {
    World world;
    const Shot shot = shoot(world, "scenes/01_level1.json", false, 120, "pause_panel",
                            test::Script().tap(80, "PauseButton"));
    ASSERT_TRUE(shot.written);
    ASSERT_NE(world.find("GamePlay/Canvas/PausePanel"), nullptr);
    EXPECT_TRUE(navy(shot.pixels, 240, 300));
}

TEST(LevelUiWindow, TheLoadingPanelShowsTheRangeLogo) {
    World world;
    // the results buttons are usable 2.05 s after the end (frame 570)
    const Shot shot = shoot(world, "01_short_level.json", true, 640, "loading_panel",
                            test::Script().tap(600, "NextButton"));
    ASSERT_TRUE(shot.written);
    Object* logo = world.find("GamePlay/Canvas/LoadingPanel/Logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getComponent<Image>()->picture.name, "logo_aircraft");
    // the backdrop is opaque: nothing of the level shows at the corners
    const uint8_t* corner = shot.pixels.at(4, 4);
    EXPECT_LT(corner[0], 30);
    EXPECT_LT(corner[1], 40);
}

}  // namespace
}  // namespace tf
