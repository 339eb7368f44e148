// The title card greets the run once and a tap anywhere puts it away for the levels menu; a
// menu reached from a level opens on the levels menu; a placeholder screen sends the player
// back; the advertising manager comes along with the menu scene.
#include "menus/title_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/admanager.h"
#include "support/menu_scene.h"

namespace tf {
namespace {

using test::MenuScene;

constexpr int kPlaceholder = 50;

// A tap anywhere on the screen.
void tapAt(MenuScene& m, vec2 at) {
    m.steps.frame({Touch{0, at, {0, 0}, TouchPhase::Began}});
    m.steps.frame({Touch{0, at, {0, 0}, TouchPhase::Ended}});
    m.steps.seconds(0.5f);
}

TEST(TitleCard, GreetsTheRunAndATapAnywhereOpensTheLevels) {
    MenuScene m;
    m.load();
    const TitleScreen& title = *m.world.findComponent<TitleScreen>();
    EXPECT_TRUE(title.cardShown());
    EXPECT_TRUE(test::hidden(m.panel("LevelsPanel")));
    m.soundsPlayed();
    tapAt(m, {60, 700});  // far from the prompt: the whole card takes the tap
    EXPECT_FALSE(title.cardShown());
    EXPECT_TRUE(test::hidden(m.panel("TitleCard")));
    EXPECT_TRUE(test::shown(m.panel("LevelsPanel")));
    EXPECT_EQ(m.soundsPlayed(), (std::vector<std::string>{"click"}));
    EXPECT_TRUE(m.requested.empty());
}

TEST(TitleCard, AMenuReachedFromALevelOpensOnTheLevels) {
    MenuScene m;
    m.load();
    m.world.loadScene(3);
    m.steps.frames(2);
    m.world.loadScene(0);
    m.steps.frames(2);
    EXPECT_FALSE(m.object("Canvas/TitleCard")->activeSelf());
    EXPECT_TRUE(test::shown(m.panel("LevelsPanel")));
    m.tap("LevelsPanel/NextButton");
    EXPECT_TRUE(test::shown(m.panel("VehiclesPanel")));
}

TEST(TitleCard, TheMenuBringsTheAdvertisingManagerAndThePlaceholderGoesBack) {
    World world;
    HeadlessHost host{world, 480, 800};
    test::FrameStepper steps{world};
    test::prepareGameWorld(world);
    world.setSceneLoader(
        [assets = makeAssetSceneLoader()](World& w, int index, std::string& error) {
            if (index == kPlaceholder)
                return loadScene(w, TF_FIXTURES "/title_placeholder.json", index, error);
            return assets(w, index, error);
        });
    std::string error;
    ASSERT_TRUE(world.loadSceneNow(0, error)) << error;
    steps.frames(2);
    Admanager* kept = Admanager::instance.get();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(&kept->object(), world.find("Admanager"));

    world.loadScene(kPlaceholder);
    steps.frames(2);
    ASSERT_EQ(world.sceneIndex(), kPlaceholder);
    EXPECT_EQ(Admanager::instance.get(), kept);
    // Two taps before the load takes effect ask for one scene.
    TitleScreen* placeholder = world.findComponent<TitleScreen>();
    placeholder->PlayButtonEvent();
    placeholder->PlayButtonEvent();
    steps.frames(2);
    EXPECT_EQ(world.sceneIndex(), 0);
    EXPECT_EQ(world.events().recorded("scene loaded").size(), 3u);
    EXPECT_EQ(Admanager::instance.get(), kept);
    EXPECT_EQ(world.findComponents<Admanager>(true).size(), 1u);
}

}  // namespace
}  // namespace tf
