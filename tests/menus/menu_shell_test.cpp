// What the menus share: a level button that keeps its own looks, and a label that lights up
// while a finger is on its button (tests/fixtures/menu_shell.json).
#include <gtest/gtest.h>

#include <string>

#include "menus/change_button_text_color.h"
#include "menus/level_button.h"
#include "support/menu_scene.h"

namespace tf {
namespace {

struct ShellScene : test::MenuScene {
    explicit ShellScene(int completed) : MenuScene({{"completed", completed}}) {
        std::string error;
        EXPECT_TRUE(loadScene(world, TF_FIXTURES "/menu_shell.json", 0, error)) << error;
        steps.frames(2);
    }
    LevelButton& level(int n) { return *get<LevelButton>("Canvas/Level" + std::to_string(n)); }
};

TEST(LevelButton, LocksItselfAndKeepsOneSelectionAmongTheButtons) {
    ShellScene s(1);
    EXPECT_TRUE(s.level(1).isUnlocked());
    EXPECT_TRUE(s.level(2).isUnlocked());
    EXPECT_FALSE(s.level(3).isUnlocked());
    EXPECT_EQ(s.picture("Canvas/Level3"), "level_locked");
    EXPECT_FALSE(s.get<Text>("Canvas/Level3/Number")->enabled());
    EXPECT_EQ(s.get<Button>("Canvas/Level3")->pressedPicture.name, "level_locked_pressed");

    s.tap("Level1");
    s.tap("Level2");
    EXPECT_FALSE(s.level(1).isSelected());
    EXPECT_TRUE(s.level(2).isSelected());
    EXPECT_EQ(s.picture("Canvas/Level1"), "level_button");
    EXPECT_EQ(s.picture("Canvas/Level2"), "level_button_pressed");
    EXPECT_EQ(s.get<Text>("Canvas/Level2/Number")->color, Color(1, 1, 0, 1));
    EXPECT_EQ(s.get<Text>("Canvas/Level1/Number")->color, Color(1, 1, 1, 1));
    // The effect ran on the button and was put back.
    s.steps.seconds(0.2f);
    EXPECT_FALSE(s.get<Image>("Canvas/Effect2")->enabled());
    EXPECT_EQ(s.world.events().recorded("tween started").size(), 4u);

    // A locked button and the selected one ignore clicks; the button stores nothing, plays
    // nothing.
    s.tap("Level3");
    s.tap("Level2");
    EXPECT_TRUE(s.level(2).isSelected());
    EXPECT_FALSE(s.level(3).isSelected());
    EXPECT_EQ(s.world.events().recorded("tween started").size(), 4u);
    EXPECT_TRUE(s.soundsPlayed().empty());
    EXPECT_EQ(s.saved("selected_level", -1), -1);
}

TEST(ChangeButtonTextColor, TheLabelLightsWhileTheFingerIsOnTheButton) {
    ShellScene s(0);
    const Text& label = *s.get<Text>("Canvas/Pressable/Label");
    std::string why;
    const vec2 on = uiScreenRect(s.world, "Pressable", why)->center();
    const vec2 off{on.x, on.y + 200};
    s.steps.frame({Touch{0, on, {0, 0}, TouchPhase::Began}});
    EXPECT_EQ(label.color, Color(1, 0, 0, 1));
    s.steps.frame({Touch{0, off, off - on, TouchPhase::Moved}});
    EXPECT_EQ(label.color, Color(1, 1, 1, 1));
    s.steps.frame({Touch{0, on, on - off, TouchPhase::Moved}});
    EXPECT_EQ(label.color, Color(1, 0, 0, 1));
    s.steps.frame({Touch{0, on, {0, 0}, TouchPhase::Ended}});
    EXPECT_EQ(label.color, Color(1, 1, 1, 1));
}

}  // namespace
}  // namespace tf
