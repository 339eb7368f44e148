// The level interface template, as a level places it: every results line where the results
// sequence looks it up, every button calling the GamePlay of the same copy, the panels with
// their clips, the loading panel's logos, and nothing named that the assets lack.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "level/game_play.h"
#include "level/loading_menu.h"
#include "platform/anim/animation.h"
#include "platform/audio/sound_source.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/scene_loader.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/game_world.h"

namespace tf {
namespace {

// Depth first over an object and everything below it, inactive objects included.
void eachBelow(Object& o, const std::function<void(Object&)>& visit) {
    // The object itself is visited before its children, so a visitor that cares only about what
    // lies below has to skip the starting object, as the button check does.
    visit(o);
    for (Object* child : o.children()) eachBelow(*child, visit);
}

// Looks one level down only and returns the first exact match, or nullptr. A line nested deeper in
// a panel therefore counts as absent.
Object* directChild(Object& parent, const std::string& name) {
    for (Object* child : parent.children())
        if (child->name() == name) return child;
    return nullptr;
}

// Each test gets a fresh world. The host holds on to that world, so it is declared second and
// destroyed first. No test on this fixture steps a frame: they see the level as loading leaves it.
struct LevelUi : ::testing::Test {
    World world;
    HeadlessHost host{world, 480, 800};

    void SetUp() override {
        test::prepareGameWorld(world);
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so the bodies can rely on a
        // loaded scene.
        ASSERT_TRUE(loadScene(world, TF_FIXTURES "/01_short_level.json", 1, error)) << error;
    }

    // Needs a GamePlay in the scene, since the result is dereferenced unchecked. The component is
    // looked up again on each call.
    GamePlay& game() { return *world.findComponent<GamePlay>(); }
    // The controller's object is the top of the template's copy; walks that start here cover that
    // copy and leave out the level's other objects, such as the intro banner.
    Object& root() { return game().object(); }
};

TEST_F(LevelUi, TheLevelSetsItsOwnFieldsAndTheTemplateBringsTheInterface) {
    GamePlay& g = game();
    EXPECT_EQ(g.playerVehicles.size(), 2u);
    EXPECT_EQ(g.starTemplate.path, "templates/pickup_star.json");
    // the music is the first sound source on the controller's own object
    EXPECT_EQ(root().getComponent<SoundSource>()->sound.name, "level_theme");
    EXPECT_TRUE(root().getComponent<SoundSource>()->loop);

    // Pairs a reference held by the controller with the name of the object it should point at, so
    // two panels wired the wrong way round fail by name.
    struct Panel {
        CanvasGroup* group;
        const char* name;
    };
    for (auto [group, name] :
         {Panel{g.pausePanel.get(), "PausePanel"}, Panel{g.ingamePanel.get(), "IngamePanel"},
          Panel{g.backgroundEnd.get(), "BackgroundEnd"},
          Panel{g.gameOverPanel.get(), "GameOverPanel"},
          Panel{g.levelCompletedPanel.get(), "LevelCompletedPanel"},
          Panel{g.backgroundLoading.get(), "BackgroundLoading"},
          Panel{g.loadingPanel.get(), "LoadingPanel"}}) {
        // Stops the whole test on a missing reference, because the next line dereferences it.
        ASSERT_NE(group, nullptr) << name;
        Object& o = group->object();
        EXPECT_EQ(o.name(), name);
        // the copy's references point into the copy, under its own canvas
        ASSERT_NE(o.parent(), nullptr) << name;
        EXPECT_EQ(o.parent()->name(), "Canvas") << name;
        // The expected path is root/Canvas/panel. Comparing the grandparent by address, not by
        // name, tells this copy from another with the same names.
        EXPECT_EQ(o.parent()->parent(), &root()) << name;
        auto* anim = o.getComponent<Animation>();
        ASSERT_NE(anim, nullptr) << name;
        EXPECT_GT(anim->length("show_panel"), 0) << name;
        EXPECT_GT(anim->length("hide_panel"), 0) << name;
        // only the in-game panel is there from the start; the others open with their clips
        EXPECT_EQ(o.activeSelf(), o.name() == "IngamePanel") << name;
        // This holds for the in-game panel too: it starts active yet fully transparent, and takes
        // no input.
        EXPECT_EQ(group->alpha, 0) << name;
        EXPECT_FALSE(group->blocksInput) << name;
    }

    struct Sound {
        SoundSource* source;
        const char* sound;
        bool loop;
    };
    // Only the counting sound loops; the end sound and the click play once. None of the three may
    // start by itself when the level loads.
    for (auto [source, sound, loop] : {Sound{g.scoreCounterSound.get(), "score_tick", true},
                                       Sound{g.scorecounterEndSound.get(), "score_end", false},
                                       Sound{g.clickSound.get(), "click", false}}) {
        ASSERT_NE(source, nullptr) << sound;
        EXPECT_EQ(source->sound.name, sound);
        EXPECT_EQ(source->loop, loop) << sound;
        EXPECT_FALSE(source->playOnAwake) << sound;
    }

    // the intro banner is the level's own and names it
    Object* intro = world.find("startText");
    ASSERT_NE(intro, nullptr);
    bool titled = false;
    eachBelow(*intro, [&](Object& o) {
        // One matching text at any depth is enough: |= keeps an earlier match when later texts
        // differ.
        if (auto* t = o.getComponent<Text>()) titled |= t->text == "LEVEL 1";
    });
    EXPECT_TRUE(titled);
}

TEST_F(LevelUi, BothResultsPanelsHoldEveryLineAsADirectChild) {
    // The underscore keeps the enumerator from hiding the Image component class, which the checks
    // below name.
    enum Kind { Label, Image_ };
    const std::vector<std::pair<const char*, Kind>> lines = {
        {"GOStarIconL", Image_},   {"GOEarnStarsLabel", Label}, {"GOEarnStarsCount", Label},
        {"GOStarIconR1", Image_},  {"GOLostStarsLabel", Label}, {"GOLostStarsCount", Label},
        {"GOStarIconR2", Image_},  {"GOEnemyIconL", Image_},    {"GOEnemiesLabel", Label},
        {"GOEnemiesCount", Label}, {"GOEnemyIconR", Image_},    {"GOLifeIconL", Image_},
        {"GOLifeLabel", Label},    {"GOLifeCount", Label},      {"GOLifeIconR", Image_},
        {"GOSpeedIconL", Image_},  {"GOSpeedLabel", Label},     {"GOSpeedCount", Label},
        {"GOSpeedIconR", Image_}};
    struct Panel {
        CanvasGroup* group;
        const char* title;
        const char* left;
        const char* right;
    };
    // Both panels must hold the same 19 lines, nine icons and ten texts; only the title and the
    // two buttons differ.
    for (auto [group, title, left, right] :
         {Panel{game().levelCompletedPanel.get(), "LEVEL COMPLETED", "RestartButton", "NextButton"},
          Panel{game().gameOverPanel.get(), "GAME OVER", "Back2MenuButton", "TryAgainButton"}}) {
        Object& panel = group->object();
        for (auto [name, kind] : lines) {
            Object* child = directChild(panel, name);
            ASSERT_NE(child, nullptr) << panel.name() << "/" << name;
            // a counter starts at "0" and slides and fades in as a text; an icon as an image
            EXPECT_EQ(child->getComponent<Text>() != nullptr, kind == Label) << name;
            // Together with the check above, this demands exactly one of the two components:
            // GOLifeCount must have a Text and no Image, GOLifeIconL the reverse.
            EXPECT_EQ(child->getComponent<Image>() != nullptr, kind == Image_) << name;
            EXPECT_TRUE(child->children().empty()) << name << ": its children would stay hidden";
        }
        EXPECT_NE(directChild(panel, "Background"), nullptr) << panel.name();
        Object* header = directChild(panel, "GOHeader");
        ASSERT_NE(header, nullptr);
        ASSERT_NE(header->getComponent<Text>(), nullptr);
        EXPECT_EQ(header->getComponent<Text>()->text, title);
        for (const char* name : {left, right}) {
            Object* b = directChild(panel, name);
            ASSERT_NE(b, nullptr) << name;
            EXPECT_NE(b->getComponent<Button>(), nullptr) << name;
            // a button slides in as its own image and the texts below it, nothing else
            ASSERT_NE(b->getComponent<Image>(), nullptr) << name;
            int texts = 0;
            eachBelow(*b, [&](Object& o) {
                // Skips the button itself, whose own image is wanted. The return leaves only the
                // lambda, so the walk still goes on to the children.
                if (&o == b) return;
                texts += o.getComponent<Text>() != nullptr;
                EXPECT_EQ(o.getComponent<Image>(), nullptr) << name << "/" << o.name();
            });
            EXPECT_EQ(texts, 1) << name << ": its caption below it";
        }
    }
}

TEST_F(LevelUi, EveryButtonCallsTheGamePlayOfItsOwnCopy) {
    const std::map<std::string, std::string> handlers = {
        {"PauseButton", "PauseButtonEvent"},      {"ResumeButton", "ResumeButtonEvent"},
        {"ExitButton", "ExitButtonEvent"},        {"RestartButton", "RestartButtonEvent"},
        {"NextButton", "NextLevelButtonEvent"},   {"Back2MenuButton", "BackToMenuButtonEvent"},
        {"TryAgainButton", "TryAgainButtonEvent"}};
    std::set<std::string> found;
    eachBelow(root(), [&](Object& o) {
        auto* b = o.getComponent<Button>();
        if (!b) return;
        found.insert(o.name());
        // Inside the lambda a failed assertion ends this visit only, and the walk continues. It
        // also keeps handlers.at below from throwing on an unknown name.
        ASSERT_TRUE(handlers.count(o.name())) << "unexpected button " << o.name();
        // Compared by address: a button bound to the GamePlay of another copy would fail even with
        // the right handler name.
        EXPECT_EQ(b->onClick.target.get(), &game()) << o.name();
        EXPECT_EQ(b->onClick.handler, handlers.at(o.name()));
        EXPECT_EQ(b->onClick.arg, HandlerBinding::Arg::None) << o.name();
    });
    // Names outside the table have already failed above, so equal sizes mean that all seven
    // expected buttons were met. Buttons sharing a name count once.
    EXPECT_EQ(found.size(), handlers.size());
}

TEST_F(LevelUi, TheLoadingPanelShowsOneLogoPerRange) {
    Object& panel = game().loadingPanel->object();
    auto* menu = panel.getComponent<LoadingMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->logoImage.get(), nullptr);
    EXPECT_EQ(menu->logoImage->object().parent(), &panel);
    std::vector<std::string> logos;
    for (const PictureRef& p : menu->logoSprites) logos.push_back(p.name);
    // The order matters as well as the names: aircraft, land, sea.
    EXPECT_EQ(logos, (std::vector<std::string>{"logo_aircraft", "logo_tank", "logo_boat"}));

    // each range shows its own logo; the table of heights is the loading menu's
    for (auto [level, logo] : {std::pair{1, "logo_aircraft"}, std::pair{7, "logo_tank"},
                               std::pair{15, "logo_boat"}, std::pair{0, "logo_boat"}}) {
        // Levels 1, 7 and 15 stand for the three ranges. Scene 0 is the menus, reached from the
        // last level, and shares the sea range's logo.
        menu->InitLogo(level);
        EXPECT_EQ(menu->logoImage->picture.name, logo) << level;
    }
}

TEST_F(LevelUi, EveryPictureAndSoundItNamesIsShipped) {
    namespace fs = std::filesystem;
    const fs::path assets = assetsRoot();
    // Sets, so a picture or sound used in several places is checked once and the counts below are
    // of distinct names.
    std::set<std::string> pictures, sounds;
    eachBelow(root(), [&](Object& o) {
        // An image may have no picture; it names no file, so there is nothing to look for.
        if (auto* i = o.getComponent<Image>(); i && !i->picture.empty())
            pictures.insert(i->picture.name);
        if (auto* b = o.getComponent<Button>())
            for (const PictureRef* p :
                 {&b->pressedPicture, &b->highlightedPicture, &b->disabledPicture})
                if (!p->empty()) pictures.insert(p->name);
        // The logo image shows one logo at a time, so the others can be found only in the menu's
        // own list.
        if (auto* m = o.getComponent<LoadingMenu>())
            for (const PictureRef& p : m->logoSprites) pictures.insert(p.name);
        for (auto* s : o.getComponents<SoundSource>())
            if (!s->sound.empty()) sounds.insert(s->sound.name);
    });
    // Guards against a walk that collects next to nothing, which would let the loop below pass
    // without checking anything.
    EXPECT_GT(pictures.size(), 10u);
    // Names carry no folder or extension: "logo_tank" must exist as pictures/logo_tank.svg.
    for (const std::string& p : pictures)
        EXPECT_TRUE(fs::exists(assets / "pictures" / (p + ".svg"))) << p;
    EXPECT_EQ(sounds.size(), 4u);
    // Effects and music share one kind of reference, so a name may be found in either folder.
    for (const std::string& s : sounds)
        EXPECT_TRUE(fs::exists(assets / "sounds" / (s + ".json")) ||
                    fs::exists(assets / "music" / (s + ".json")))
            << s;
}

// A level's override may point at its own objects, and its own objects at the copy.
TEST(LevelUiOverride, ReferencesCrossBetweenTheSceneAndTheCopy) {
    World world;
    HeadlessHost host{world, 480, 800};
    test::prepareGameWorld(world);
    std::string error;
    ASSERT_TRUE(loadScene(world, TF_FIXTURES "/level_ui_override.json", 1, error)) << error;
    GamePlay* game = world.findComponent<GamePlay>();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->waterSimple.get(), nullptr);
    EXPECT_EQ(game->waterSimple->name(), "PlainWater");
    // No parent means the object stands at the top of the scene, outside the copy: this reference
    // leads from the copy out to the level.
    EXPECT_EQ(game->waterSimple->parent(), nullptr);
    EXPECT_EQ(game->object().getComponent<SoundSource>()->sound.name, "tank_theme");
    // what the override leaves alone is the template's
    ASSERT_NE(game->pausePanel.get(), nullptr);
    EXPECT_EQ(game->pausePanel->object().parent()->parent(), &game->object());
    // The opposite direction: a button on the level's own canvas, outside the copy, calls the
    // GamePlay inside it.
    auto* extra = world.find("LevelCanvas/ExtraPause")->getComponent<Button>();
    EXPECT_EQ(extra->onClick.target.get(), game);
}

// The shipped level places the template too: its controller's panels live in the copy.
TEST(LevelUiShipped, LevelOneUsesTheTemplate) {
    World world;
    HeadlessHost host{world, 480, 800};
    test::prepareGameWorld(world);
    std::string error;
    // Loads the shipped scene by its path in the assets, where the tests above use fixture scenes.
    ASSERT_TRUE(loadScene(world, (assetsRoot() / "scenes/01_level1.json").string(), 1, error))
        << error;
    GamePlay* game = world.findComponent<GamePlay>();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->levelCompletedPanel.get(), nullptr);
    // The same root/Canvas/panel shape as in the fixture level, checked here on one panel.
    EXPECT_EQ(game->levelCompletedPanel->object().parent()->parent(), &game->object());
    EXPECT_EQ(game->playerVehicles.size(), 2u);
    EXPECT_NE(world.find("startText"), nullptr);
}

}  // namespace
}  // namespace tf
