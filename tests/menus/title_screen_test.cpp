// The title screen: a tap starts the saved level, brought into range and onto a scene that
// exists; a placeholder screen sends the player back; the advertising manager comes along.
#include "menus/title_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "ads/admanager.h"
#include "hosts/headless/headless_host.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/scene_loader.h"
#include "platform/store/store.h"
#include "support/game_world.h"

namespace tf {
namespace {

TEST(TitleScreenLevel, ABadSavedValueFallsBackToALevelThatCanBePlayed) {
    struct Case {
        int saved;
        std::set<int> scenes;
        int started;
    };
    const std::set<int> built{1, 2};
    std::set<int> all;
    for (int i = 1; i <= 15; ++i) all.insert(i);
    for (const Case& c :
         {Case{1, built, 1}, Case{2, built, 2}, Case{0, built, 1}, Case{-7, built, 1},
          Case{INT_MIN, built, 1}, Case{7, built, 2}, Case{16, built, 2}, Case{INT_MAX, built, 2},
          Case{99, all, 15}, Case{15, all, 15}, Case{6, {1, 5, 9}, 5}, Case{3, {}, -1}})
        EXPECT_EQ(TitleScreen::levelToStart(c.saved, [&](int i) { return c.scenes.contains(i); }),
                  c.started)
            << c.saved;
}

constexpr int kPlaceholder = 50;

// The level a saved value starts: the highest level at or below it, in 1..15, that has a scene
// and is open (`completed` levels won).
int playableLevel(int saved, int completed) {
    for (int level = std::clamp(saved, 1, 15); level > 1; --level)
        if (level <= completed + 1 && !scenePath(level).empty()) return level;
    return 1;
}

struct TitleScene : ::testing::Test {
    World world;
    HeadlessHost host{world, 480, 800};
    std::vector<int> requested;  // level scenes asked for, in order

    void SetUp() override {
        test::prepareGameWorld(world);
        // The title comes from the game's data; scene 50 is a placeholder screen that leads
        // back to it; a level is stood in for by a small fixture, so the test sees which index
        // a tap asked for without playing it.
        world.setSceneLoader(
            [this, assets = makeAssetSceneLoader()](World& w, int index, std::string& error) {
                if (index == 0) return assets(w, index, error);
                if (index == kPlaceholder)
                    return loadScene(w, TF_FIXTURES "/title_placeholder.json", index, error);
                requested.push_back(index);
                return loadScene(w, TF_FIXTURES "/ads_manager.json", index, error);
            });
    }
    void frame(std::vector<Touch> touches = {}) {
        world.input().setFrame(std::move(touches), false);
        world.frame(HeadlessHost::kFrameTime);
    }
    void open(int scene) {
        std::string error;
        ASSERT_TRUE(world.loadSceneNow(scene, error)) << error;
        frame();
        frame();
    }
    // A tap anywhere, then the frame in which the requested scene takes effect.
    void tap(vec2 at = {240, 300}) {
        frame({Touch{0, at, {0, 0}, TouchPhase::Began}});
        frame({Touch{0, at, {0, 0}, TouchPhase::Ended}});
        frame();
    }
};

TEST_F(TitleScene, ATapStartsTheSavedLevel) {
    struct Case {
        bool set;
        int saved;
        int completed;
    };
    for (const Case& c : {Case{false, 0, 0}, Case{true, 1, 0}, Case{true, 2, 15}, Case{true, 0, 3},
                          Case{true, -3, 15}, Case{true, 1000, 15}, Case{true, 1000, 0}}) {
        requested.clear();
        world.store().set("completed", c.completed);
        if (c.set) world.store().set("selected_level", c.saved);
        open(0);
        ASSERT_EQ(world.sceneIndex(), 0);
        tap({60, 700});  // far from the prompt: the whole screen takes the tap
        const int expected = playableLevel(c.set ? c.saved : 1, c.completed);
        EXPECT_EQ(world.sceneIndex(), expected) << c.saved;
        EXPECT_EQ(requested, (std::vector<int>{expected})) << c.saved;
        // A bad value is read, not repaired: the saved progress stays as it was.
        if (c.set) {
            EXPECT_EQ(world.store().get("selected_level", 0), c.saved);
        }
    }
}

TEST_F(TitleScene, TheTitleBringsTheAdvertisingManagerAndThePlaceholderGoesBack) {
    open(0);
    Admanager* kept = Admanager::instance.get();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(&kept->object(), world.find("Admanager"));

    world.loadScene(kPlaceholder);
    frame();
    frame();
    ASSERT_EQ(world.sceneIndex(), kPlaceholder);
    EXPECT_EQ(Admanager::instance.get(), kept);
    tap();
    EXPECT_EQ(world.sceneIndex(), 0);
    EXPECT_EQ(Admanager::instance.get(), kept);
    EXPECT_EQ(world.findComponents<Admanager>(true).size(), 1u);
}

TEST_F(TitleScene, TwoTapsBeforeTheLoadAskForOneScene) {
    open(0);
    TitleScreen* title = world.findComponent<TitleScreen>();
    ASSERT_NE(title, nullptr);
    title->PlayButtonEvent();
    title->PlayButtonEvent();
    frame();
    frame();
    EXPECT_EQ(requested, (std::vector<int>{1}));
}

}  // namespace
}  // namespace tf
