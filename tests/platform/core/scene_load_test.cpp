// A scene that fails to load during play: the game goes to scene 0 (the menus) with one log
// line, and ends (exit code 3) only when there is no scene 0 to go to.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/world.h"

namespace tf {
namespace {

TEST(SceneLoads, AFailedLoadDuringPlayGoesToSceneZero) {
    struct Case {
        const char* what;
        int requested;
        std::set<int> present;
        int sceneAfter;  // -1: the run ends
        size_t logLines;
    };
    const Case cases[] = {
        {"a missing level", 6, {0, 1}, 0, 1},
        {"a missing level and no menus either", 6, {1}, -1, 2},
        {"the menus themselves missing", 0, {1}, -1, 1},
    };
    for (const Case& c : cases) {
        World world;
        world.log().setQuiet(true);
        world.setSceneLoader([&c](World& w, int index, std::string& error) {
            if (!c.present.contains(index)) {
                error = "scenes/0" + std::to_string(index) + "_*.json: no file for scene " +
                        std::to_string(index);
                return false;
            }
            w.setSceneIdentity(index, "Scene " + std::to_string(index));
            w.createObject("Thing");
            return true;
        });
        std::string error;
        ASSERT_TRUE(world.loadSceneNow(1, error)) << error;
        world.loadScene(c.requested);
        world.frame(1 / 60.f);
        if (c.sceneAfter < 0) {
            EXPECT_TRUE(world.quitRequested()) << c.what;
            EXPECT_EQ(world.exitCode(), 3) << c.what;
        } else {
            EXPECT_FALSE(world.quitRequested()) << c.what;
            EXPECT_EQ(world.sceneIndex(), c.sceneAfter) << c.what;
            EXPECT_NE(world.find("Thing"), nullptr) << c.what;
        }
        ASSERT_EQ(world.log().lines().size(), c.logLines) << c.what;
        EXPECT_NE(world.log().lines()[0].find("no file for scene " + std::to_string(c.requested)),
                  std::string::npos)
            << c.what;
    }
}

}  // namespace
}  // namespace tf
