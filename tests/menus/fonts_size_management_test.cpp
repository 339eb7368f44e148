// The text restyler across scene loads: one kept instance, size 40 once, the colour and the
// cleared results captions at every level start.
#include "menus/fonts_size_management.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game_types.h"
#include "hosts/headless/headless_host.h"
#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "platform/ui/text.h"

namespace tf {
namespace {

constexpr Color kMenuColor{0.2f, 0.4f, 0.6f, 1};

struct Restyler : ::testing::Test {
    std::unique_ptr<World> world = std::make_unique<World>();
    std::unique_ptr<HeadlessHost> host = std::make_unique<HeadlessHost>(*world, 480, 800);

    void SetUp() override {
        registerEngineComponents();
        registerGameComponents();
        installEngineSystems(*world);
        world->log().setQuiet(true);
        // Scene 0 is the menu, every other index the level.
        world->setSceneLoader([](World& w, int index, std::string& error) {
            return loadScene(w,
                             index == 0 ? TF_FIXTURES "/gameplay_restyle_menu.json"
                                        : TF_FIXTURES "/gameplay_restyle_level.json",
                             index, error);
        });
    }
    void frame() { world->frame(HeadlessHost::kFrameTime); }
    void start(int scene) {
        std::string error;
        ASSERT_TRUE(world->loadSceneNow(scene, error)) << error;
        frame();
    }
    // A scene load takes effect at the end of the frame; the next frame starts the scene.
    void switchTo(int scene) {
        world->loadScene(scene);
        frame();
        frame();
    }
    // By path from the canvas, active or not.
    Text& text(const char* path) {
        Object* canvas = world->find("Canvas");
        Object* o = canvas ? canvas->findChild(path) : nullptr;
        EXPECT_NE(o, nullptr) << path;
        return *o->getComponent<Text>();
    }
};

TEST_F(Restyler, SizesOnceAndRecoloursAndClearsCaptionsAtEachLevelStart) {
    start(0);
    for (const char* path : {"Title", "Hidden"}) {
        EXPECT_EQ(text(path).fontSize, fontsSizeManagement::kFontSize) << path;
        EXPECT_EQ(text(path).color, kMenuColor) << path;
    }

    for (int visit = 0; visit < 3; ++visit) {
        switchTo(1);
        // The level's own copy (red) gave way to the kept one.
        EXPECT_EQ(world->findComponents<fontsSizeManagement>(true).size(), 1u);
        EXPECT_EQ(fontsSizeManagement::instance->color, kMenuColor);
        EXPECT_EQ(fontsSizeManagement::onSceneChange.count(), 2);
        EXPECT_EQ(text("Score").color, kMenuColor);
        EXPECT_EQ(text("Score").fontSize, 22);
        // The caption is the first text on an active object; hidden results panels keep theirs.
        EXPECT_EQ(text("LevelCompletedPanel/RestartButton/Label").text, "");
        EXPECT_EQ(text("LevelCompletedPanel/RestartButton/Shadow").text, "shadow");
        EXPECT_EQ(text("LevelCompletedPanel/NextButton/Label").text, "");
        EXPECT_EQ(text("GameOverPanel/TryAgainButton/Label").text, "Try again");
        EXPECT_EQ(text("GameOverPanel/TryAgainButton/Label").color, kMenuColor);
        switchTo(0);
        EXPECT_EQ(text("Title").fontSize, 60);
    }
}

TEST_F(Restyler, ALevelStartedOnItsOwnIsRestyledAndAGoneRunLeavesNoHandler) {
    start(1);
    EXPECT_EQ(fontsSizeManagement::instance->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(text("Score").fontSize, fontsSizeManagement::kFontSize);
    EXPECT_EQ(text("LevelCompletedPanel/NextButton/Label").text, "");

    // A run torn down without destruction hooks must not leave a handler into freed memory.
    host.reset();
    world.reset();
    EXPECT_FALSE(fontsSizeManagement::instance);
    EXPECT_EQ(fontsSizeManagement::onSceneChange.count(), 0);
    fontsSizeManagement::onSceneChange.invoke();
}

}  // namespace
}  // namespace tf
