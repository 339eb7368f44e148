// The menu scene in a real window, at a phone's 480 x 800 and a 3:4 tablet's 768 x 1024: every
// button of every panel lies on the screen, the levels menu shows its looks where its buttons
// are, and a second vehicle not yet owned shows its own picture, not a darkened, faded one.
// (tools/menu_screenshots.sh takes the pictures of docs/screenshots/ the same way.)
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hosts/desktop/desktop_host.h"
#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "platform/ui/ui_lookup.h"
#include "support/game_world.h"
#include "support/scripted_taps.h"

namespace tf {
namespace {

// The menu scene in a window of the given size, stepped to frame `atFrame` with `taps`; the
// window stays open, so that the elements are looked up at its size.
struct MenuWindowRun {
    World world;
    std::unique_ptr<DesktopHost> host;
    bool written = false;
    ScreenPixels pixels;

    MenuWindowRun(int width, int height, uint64_t atFrame, const test::Script& taps) {
        test::prepareGameWorld(world);
        world.setSceneLoader(makeAssetSceneLoader());
        std::string error;
        EXPECT_TRUE(world.loadSceneNow(0, error)) << error;
        DesktopOptions o;
        o.width = width;
        o.height = height;
        o.screenshot = (std::filesystem::temp_directory_path() /
                        ("menu_" + std::to_string(width) + "_" + std::to_string(atFrame) + ".png"))
                           .string();
        o.atFrame = atFrame;
        EXPECT_TRUE(test::parseScript(taps.text(), o.script, error)) << error;
        o.taps = [this](const std::string& n, std::string& why) {
            return uiScreenRect(world, n, why);
        };
        host = std::make_unique<DesktopHost>(world, o);
        if (!host->open(error)) {
            ADD_FAILURE() << error;
            return;
        }
        for (uint64_t f = 0; f < atFrame && !host->screenshotWritten(); ++f) host->step(1.0f / 60);
        written = host->screenshotWritten();
        pixels = host->screenshotPixels();
        std::filesystem::remove(o.screenshot);
    }

    // The colour at a point of an element given as fractions of its rectangle from its lower
    // left (off its label and glyph), in the picture (rows from the top).
    const uint8_t* colourIn(const std::string& name, float fx, float fy) {
        std::string why;
        const auto r = uiScreenRect(world, name, why);
        EXPECT_TRUE(r) << why;
        if (!r) return pixels.at(0, 0);
        const vec2 p{r->x + fx * r->width, r->y + fy * r->height};
        return pixels.at(int(p.x), pixels.height - 1 - int(p.y));
    }
};

bool green(const uint8_t* c) {
    return c[1] > c[0] + 40 && c[1] > c[2] + 40;
}

TEST(MenuWindow, EveryButtonIsOnTheScreenOfAPhoneAndATablet) {
    std::vector<std::string> buttons{"TitleCard/PlayButton"};
    for (int n = 1; n <= 15; ++n)
        buttons.push_back("LevelsPanel/Level" + std::to_string(n) + "Button");
    for (const char* b : {"LevelsPanel/ExitButton",
                          "LevelsPanel/SettingsButton",
                          "LevelsPanel/HelpButton",
                          "LevelsPanel/NextButton",
                          "LevelLockedNotificationPanel/OkButton",
                          "VehiclesPanel/Vehicle1Button",
                          "VehiclesPanel/Vehicle2Button",
                          "VehiclesPanel/Vehicle1UpgradeButton",
                          "VehiclesPanel/Vehicle2UpgradeButton",
                          "VehiclesPanel/BackButton",
                          "VehiclesPanel/StartButton",
                          "VehiclesPanel/NoStarsNotificationPanel/OkButton",
                          "UpgradePanel/Upgrade1Button",
                          "UpgradePanel/Upgrade5Button",
                          "UpgradePanel/BackButton",
                          "UpgradePanel/NoPreviousUpgradeNotificationPanel/OkButton",
                          "SettingsPanel/Quality0Button",
                          "SettingsPanel/Quality2Button",
                          "SettingsPanel/MusicOnButton",
                          "SettingsPanel/WebsiteButton",
                          "SettingsPanel/BackButton"})
        buttons.emplace_back(b);
    struct Size {
        int width, height;
    };
    for (const Size s : {Size{480, 800}, Size{768, 1024}}) {
        SCOPED_TRACE(s.width);
        MenuWindowRun run(s.width, s.height, 50, test::Script().tap(10, "TitleCard/PlayButton"));
        ASSERT_TRUE(run.written);
        for (const std::string& b : buttons) {
            std::string why;
            const auto r = uiScreenRect(run.world, b, why);
            ASSERT_TRUE(r) << b << ": " << why;
            EXPECT_GE(r->x, 0) << b;
            EXPECT_GE(r->y, 0) << b;
            EXPECT_LE(r->x + r->width, float(s.width)) << b;
            EXPECT_LE(r->y + r->height, float(s.height)) << b;
        }
        EXPECT_TRUE(green(run.colourIn("LevelsPanel/NextButton", 0.1f, 0.5f)));
        EXPECT_TRUE(green(run.colourIn("LevelsPanel/Level1Button", 0.15f, 0.5f)));  // chosen
        const uint8_t* exit = run.colourIn("LevelsPanel/ExitButton", 0.12f, 0.5f);
        EXPECT_GT(exit[0], exit[1] + 60);  // red
    }
}

TEST(MenuWindow, AVehicleNotYetOwnedShowsItsOwnPictureNotAFadedOne) {
    MenuWindowRun run(
        480, 800, 90,
        test::Script().tap(10, "TitleCard/PlayButton").tap(40, "LevelsPanel/NextButton"));
    ASSERT_TRUE(run.written);
    // The lock on the card is drawn in its own gold, neither darkened nor faded over what lies
    // behind the card.
    const uint8_t* lock = run.colourIn("VehiclesPanel/Vehicle2Button", 0.44f, 0.46f);
    EXPECT_GT(lock[0], 200);
    EXPECT_GT(lock[1], 150);
    EXPECT_LT(lock[2], 110);
}

}  // namespace
}  // namespace tf
