// Ground levels played in a real window with the mouse, through SDL's event queue: the left
// button drives from the vehicle's grab area, the right button clicks to aim the turrets. The
// window is stepped at a fixed 1/60 s, so a run is the same every time.
//
// With TF_SCREENSHOT_DIR set, a frame of each drive is kept there as a PNG. The whole of level 6
// takes minutes in a software-rendered window, so it runs only with TF_LONG_RUNS set (run
// tf_gui_tests with --gtest_filter='GroundMouse.*' under xvfb-run).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "hosts/desktop/desktop_host.h"
#include "platform/data/assets.h"
#include "platform/data/scene_loader.h"
#include "scripted_mouse.h"
#include "support/game_world.h"

namespace tf {
namespace {

struct MouseRun {
    bool won = false;
    int aims = 0;
    size_t destroyed = 0;
    size_t clicks = 0;
    double seconds = 0;
};

// Plays `scene` (as level `index`) with the scripted mouse until the level ends or `limit`
// frames have passed; keeps frame `shotAt` as `name`.png when TF_SCREENSHOT_DIR is set.
MouseRun playWithTheMouse(const std::string& scene, int index, int limit, uint64_t shotAt,
                          const std::string& name) {
    MouseRun run;
    World world;
    test::prepareGameWorld(world);
    std::string error;
    EXPECT_TRUE(loadScene(world, scene, index, error)) << error;
    DesktopOptions o;
    const char* keep = std::getenv("TF_SCREENSHOT_DIR");
    const std::filesystem::path dir = keep ? keep : std::filesystem::temp_directory_path();
    o.screenshot = (dir / (name + ".png")).string();
    o.atFrame = shotAt;
    DesktopHost host(world, o);
    if (!host.open(error)) {
        ADD_FAILURE() << error;
        return run;
    }
    test::ScriptedMouse mouse;
    for (int f = 0; f < limit && world.events().recorded("level end").empty(); ++f) {
        for (SDL_Event& e : mouse.next(world, {480, 800})) SDL_PushEvent(&e);
        host.step(1.0f / 60);
    }
    if (!keep) std::filesystem::remove(o.screenshot);
    const auto ends = world.events().recorded("level end");
    run.won = ends.size() == 1 && ends[0]["win"] == true;
    run.aims = mouse.aims();
    run.destroyed = world.events().recorded("enemy destroyed").size();
    run.clicks = world.events().recorded("click").size();
    run.seconds = world.clock().time();
    return run;
}

TEST(GroundMouse, TheLeftButtonDrivesTheRightAimsAndTheRoadIsWon) {
    const MouseRun run =
        playWithTheMouse(TF_FIXTURES "/06_ground_run.json", 6, 60 * 60, 900, "ground_mouse");
    EXPECT_TRUE(run.won);
    EXPECT_GT(run.aims, 10) << "the right button aimed again and again";
    EXPECT_GE(run.destroyed, 4u);
    EXPECT_EQ(run.clicks, 0u) << "no button of the interface was pressed";
}

TEST(GroundMouse, Level6IsPlayedToItsEnd) {
    if (!std::getenv("TF_LONG_RUNS")) GTEST_SKIP() << "a long run: set TF_LONG_RUNS to play it";
    const MouseRun run = playWithTheMouse((assetsRoot() / "scenes/06_level6.json").string(), 6,
                                          60 * 150, 3600, "level6_mouse");
    // The figures of the run, for whoever plays it by hand to compare with.
    std::printf("level 6 with the mouse: %s after %.1f s, %d aiming clicks, %zu destroyed\n",
                run.won ? "won" : "not won", run.seconds, run.aims, run.destroyed);
    EXPECT_TRUE(run.won) << "after " << run.seconds << " s";
    EXPECT_GT(run.aims, 100);
    EXPECT_GE(run.destroyed, 40u);
    EXPECT_EQ(run.clicks, 0u);
}

}  // namespace
}  // namespace tf
