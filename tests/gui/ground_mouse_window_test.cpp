// A ground level played in a real window with the mouse, through SDL's event queue: the left
// button drives from the vehicle's grab area, the right button clicks to aim the turrets. The
// window is stepped at a fixed 1/60 s, so the run is the same every time.
//
// With TF_SCREENSHOT_DIR set, a frame of the drive is kept there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "hosts/desktop/desktop_host.h"
#include "platform/data/scene_loader.h"
#include "scripted_mouse.h"
#include "support/game_world.h"

namespace tf {
namespace {

TEST(GroundMouse, TheLeftButtonDrivesTheRightAimsAndTheRoadIsWon) {
    World world;
    test::prepareGameWorld(world);
    std::string error;
    ASSERT_TRUE(loadScene(world, TF_FIXTURES "/06_ground_run.json", 6, error)) << error;
    DesktopOptions o;
    const char* keep = std::getenv("TF_SCREENSHOT_DIR");
    const std::filesystem::path dir = keep ? keep : std::filesystem::temp_directory_path();
    o.screenshot = (dir / "ground_mouse.png").string();
    o.atFrame = 900;
    DesktopHost host(world, o);
    ASSERT_TRUE(host.open(error)) << error;

    test::ScriptedMouse mouse;
    const int limit = 60 * 60;
    for (int f = 0; f < limit && world.events().recorded("level end").empty(); ++f) {
        for (SDL_Event& e : mouse.next(world, {480, 800})) SDL_PushEvent(&e);
        host.step(1.0f / 60);
    }
    if (!keep) std::filesystem::remove(o.screenshot);
    EXPECT_TRUE(world.events().recorded("click").empty()) << "no button was pressed";
    const auto ends = world.events().recorded("level end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["win"], true);
    EXPECT_GT(mouse.aims(), 10) << "the right button aimed again and again";
    EXPECT_GE(world.events().recorded("enemy destroyed").size(), 4u);
}

}  // namespace
}  // namespace tf
