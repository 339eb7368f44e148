// The levels menu: the locks follow the progress, one unlocked level is chosen with its click
// effect and its own sound, a locked one answers with the notification, and the panel's buttons
// lead on to the other panels or out of the game.
#include "menus/levels_menu.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "menus/title_screen.h"
#include "platform/anim/tweens.h"
#include "platform/core/system.h"
#include "platform/render/quality.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/menu_scene.h"

namespace tf {
namespace {

using test::MenuScene;

std::string button(int level) {
    return "Canvas/LevelsPanel/Level" + std::to_string(level) + "Button";
}

bool locked(const MenuScene& m, int level) {
    const bool lockedLook = m.picture(button(level)) == "level_locked";
    const Text* number = m.get<Text>(button(level) + "/Number");
    EXPECT_EQ(lockedLook, !number->enabled()) << level;  // a locked button hides its number
    return lockedLook;
}

TEST(LevelsMenu, LocksFollowTheHighestLevelWon) {
    struct Case {
        std::optional<int> completed;
        int lastOpen;
    };
    for (const Case c : {Case{std::nullopt, 1}, Case{4, 5}, Case{14, 15}, Case{15, 15},
                         Case{INT_MAX, 15}, Case{-3, 1}}) {
        SCOPED_TRACE(c.completed.value_or(-100));
        MenuScene m;
        if (c.completed) m.world.store().set("completed", *c.completed);
        m.open();
        for (int level = 1; level <= 15; ++level)
            EXPECT_EQ(locked(m, level), level > c.lastOpen) << level;
        // Level 1 chosen, whatever was stored before.
        EXPECT_EQ(m.picture(button(1)), "level_button_pressed");
        EXPECT_EQ(m.saved("selected_level"), 1);
    }
}

TEST(LevelsMenu, TheMenuRunsAtTheHighestPresetWhateverTheSavedStep) {
    for (int step : {0, 1, 2, 7}) {
        MenuScene m({{"quality", step}});
        m.open();
        EXPECT_EQ(m.world.system<Quality>()->level(), 8) << step;
        EXPECT_EQ(m.saved("quality"), step);
    }
}

TEST(LevelsMenu, ALockedLevelShowsTheNotificationAndStoresNothing) {
    MenuScene m({{"completed", 4}});
    m.open();
    m.soundsPlayed();
    m.tap(button(6));
    CanvasGroup& levels = m.panel("LevelsPanel");
    CanvasGroup& note = m.panel("LevelsPanel/LevelLockedNotificationPanel");
    EXPECT_FLOAT_EQ(levels.alpha, 0.3f);
    EXPECT_FALSE(levels.interactable);
    EXPECT_FALSE(levels.blocksInput);
    EXPECT_FLOAT_EQ(note.alpha, 1);
    EXPECT_TRUE(note.interactable && note.blocksInput);
    EXPECT_EQ(m.soundsPlayed(), (std::vector<std::string>{"locked"}));
    EXPECT_EQ(m.saved("selected_level"), 1);

    // The dimmed panel takes no taps; the notification's OK restores it, silently.
    m.tap(button(3));
    EXPECT_EQ(m.saved("selected_level"), 1);
    m.tap("LevelLockedNotificationPanel/OkButton");
    EXPECT_TRUE(test::shown(levels) && levels.interactable);
    EXPECT_TRUE(test::hidden(note) && !note.interactable);
    EXPECT_TRUE(m.soundsPlayed().empty());
    m.tap(button(3));
    EXPECT_EQ(m.saved("selected_level"), 3);
}

TEST(LevelsMenu, ChoosingALevelMovesTheSelectionWithItsEffectAndSound) {
    MenuScene m({{"completed", 4}});
    m.open();
    m.soundsPlayed();
    const auto* tweens = m.world.system<Tweens>();
    Object* effect = m.object("Canvas/LevelsPanel/Level3Effect");
    Image* burst = effect->getComponent<Image>();
    ASSERT_FALSE(burst->enabled());

    m.tap(button(3), false);
    EXPECT_EQ(m.saved("selected_level"), 3);
    EXPECT_EQ(m.picture(button(1)), "level_button");
    const auto* menu = m.get<LevelsMenu>("Canvas/LevelsPanel");
    EXPECT_EQ(m.get<Text>(button(1) + "/Number")->color, menu->normalTextColor);
    EXPECT_EQ(m.picture(button(3)), "level_button_pressed");
    EXPECT_EQ(m.get<Text>(button(3) + "/Number")->color, menu->highlightTextColor);
    EXPECT_EQ(m.soundsPlayed(), (std::vector<std::string>{"select"}));
    // The burst sits on the button, grows to 2.5 times and fades out over 0.6 s ...
    EXPECT_TRUE(burst->enabled());
    EXPECT_TRUE(tweens->isTweening(*effect));
    m.steps.seconds(0.61f);
    EXPECT_NEAR(effect->transform().localScale().x, 2.5f, 1e-4f);
    EXPECT_NEAR(burst->alpha(), 0, 1e-4f);
    // ... and is put back 0.65 s after it began.
    m.steps.seconds(0.05f);
    EXPECT_FLOAT_EQ(effect->transform().localScale().x, 1);
    EXPECT_FALSE(burst->enabled());
    EXPECT_FLOAT_EQ(burst->alpha(), 1);

    // The same level again: nothing, no effect, no sound.
    m.tap(button(3), false);
    EXPECT_FALSE(burst->enabled());
    EXPECT_TRUE(m.soundsPlayed().empty());
}

// Once level 15 is won, "completed" + 1 is past the last button: the walk that unselects the
// previous level stays within the buttons (the sanitizer build would stop at a read past them).
TEST(LevelsMenu, TheWalkThatUnselectsStaysWithinTheButtons) {
    for (int completed : {14, 15, INT_MAX}) {
        MenuScene m({{"completed", completed}});
        m.open();
        for (int level : {15, 14, 1, 15}) {
            m.tap(button(level));
            EXPECT_EQ(m.saved("selected_level"), level);
            for (int other = 1; other <= 15; ++other)
                EXPECT_EQ(m.picture(button(other)),
                          other == level ? "level_button_pressed" : "level_button")
                    << completed << ": " << other;
        }
    }
}

TEST(LevelsMenu, EveryVisitStartsWithLevel1) {
    MenuScene m({{"completed", 6}});
    m.open();
    m.tap(button(5));
    ASSERT_EQ(m.saved("selected_level"), 5);
    m.world.loadScene(0);
    m.steps.frames(2);
    EXPECT_EQ(m.saved("selected_level"), 1);
    EXPECT_EQ(m.picture(button(1)), "level_button_pressed");
    EXPECT_EQ(m.picture(button(5)), "level_button");
}

TEST(LevelsMenu, ThePanelButtonsOpenTheOtherPanels) {
    struct Case {
        const char* button;
        const char* opens;
    };
    for (const Case c : {Case{"LevelsPanel/SettingsButton", "SettingsPanel"},
                         Case{"LevelsPanel/NextButton", "VehiclesPanel"},
                         Case{"LevelsPanel/HelpButton", "HelpPanel"}}) {
        SCOPED_TRACE(c.button);
        MenuScene m;
        m.open();
        m.soundsPlayed();
        m.tap(c.button);
        EXPECT_TRUE(test::hidden(m.panel("LevelsPanel")));
        EXPECT_TRUE(m.object(std::string("Canvas/") + c.opens)->activeInHierarchy());
        EXPECT_TRUE(test::shown(m.panel(c.opens)));
        EXPECT_EQ(m.soundsPlayed(), (std::vector<std::string>{"click"}));
    }
}

// A host that cannot end the program (a web page).
struct PageHost : HostServices {
    void openUrl(const std::string&) override {}
    int screenWidth() const override { return 480; }
    int screenHeight() const override { return 800; }
    bool canQuit() const override { return false; }
};

TEST(LevelsMenu, ExitQuitsOrGoesBackToTheTitleCard) {
    {
        MenuScene m;
        m.open();
        m.tap("LevelsPanel/ExitButton");
        EXPECT_TRUE(m.world.quitRequested());
        EXPECT_EQ(m.world.exitCode(), 0);
    }
    MenuScene m;
    m.open();
    PageHost page;
    m.world.setHost(&page);
    m.tap("LevelsPanel/ExitButton");
    m.world.setHost(&m.host);
    EXPECT_FALSE(m.world.quitRequested());
    EXPECT_TRUE(m.world.findComponent<TitleScreen>()->cardShown());
    EXPECT_TRUE(test::hidden(m.panel("LevelsPanel")));
    m.tap("TitleCard/PlayButton");
    EXPECT_TRUE(test::shown(m.panel("LevelsPanel")));
}

}  // namespace
}  // namespace tf
