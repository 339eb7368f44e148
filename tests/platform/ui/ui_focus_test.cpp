// The keyboard's focus over a panel's buttons: reading order for Tab, the nearest button in a
// direction for the arrows, and only buttons a finger could press.
#include "platform/ui/ui_focus.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/button.h"
#include "platform/ui/ui_draw_list.h"
#include "ui_test_world.h"

namespace tf {
namespace {

// A panel of buttons (centres from the screen's centre):
//
//     Left (-150, 200)   Middle (0, 200)   Right (150, 200)
//                      Below (0, 0)
//     Pause (-150, -200, not focusable)   Off (150, -200, not interactable)
struct FocusPanel : test::UiWorld {
    FocusPanel() {
        for (auto [name, x, y] : {std::tuple{"Left", -150, 200},
                                  {"Middle", 0, 200},
                                  {"Right", 150, 200},
                                  {"Below", 0, 0},
                                  {"Pause", -150, -200},
                                  {"Off", 150, -200}}) {
            Button& b = button(name, {float(x), float(y)}, {100, 60});
            b.onClick.handler = "Pressed";
        }
        world.find("Canvas/Pause")->getComponent<Button>()->focusable = false;
        world.find("Canvas/Off")->getComponent<Button>()->interactable = false;
        frame();
    }
    UiFocus& focus() { return *world.system<UiFocus>(); }
    std::string focused() {
        Button* b = focus().focused();
        return b ? b->object().name() : "(none)";
    }
};

TEST(UiFocus, TabStepsThroughTheButtonsInReadingOrder) {
    FocusPanel p;
    std::string order;
    for (Button* b : p.focus().targets()) order += b->object().name() + " ";
    EXPECT_EQ(order, "Left Middle Right Below ");

    EXPECT_FALSE(p.focus().shown());
    p.focus().step(1);  // the first key only shows the focus
    EXPECT_TRUE(p.focus().shown());
    EXPECT_EQ(p.focused(), "Left");
    p.focus().step(1);
    EXPECT_EQ(p.focused(), "Middle");
    p.focus().step(-1);
    p.focus().step(-1);  // wraps round
    EXPECT_EQ(p.focused(), "Below");
}

TEST(UiFocus, ArrowsGoToTheNearestButtonInTheirDirection) {
    struct Case {
        const char* from;
        vec2 direction;
        const char* to;
    };
    for (const Case& c : {Case{"Middle", {1, 0}, "Right"}, Case{"Middle", {-1, 0}, "Left"},
                          Case{"Middle", {0, -1}, "Below"}, Case{"Left", {0, -1}, "Below"},
                          Case{"Below", {0, 1}, "Middle"}, Case{"Right", {1, 0}, "Right"},
                          Case{"Below", {0, -1}, "Below"}}) {
        FocusPanel p;
        p.focus().step(1);
        while (p.focused() != c.from) p.focus().step(1);
        p.focus().move(c.direction);
        EXPECT_EQ(p.focused(), c.to)
            << c.from << " (" << c.direction.x << ", " << c.direction.y << ")";
    }
}

TEST(UiFocus, FollowsTheButtonsAFingerCouldPressAndDrawsItsFrame) {
    FocusPanel p;
    p.focus().step(1);
    p.focus().step(1);
    EXPECT_EQ(p.focused(), "Middle");
    const size_t plain = uiDrawables(p.world).size() - 4;
    // A panel over the top row takes the touches there: the focus moves on to what is left.
    Image& cover = p.image("Cover", {0, 200}, {480, 100});
    cover.raycastTarget = true;
    EXPECT_EQ(p.focused(), "Below");
    // Its frame: four thin sides about the button, drawn last.
    const std::vector<UiDrawable> drawn = uiDrawables(p.world);
    ASSERT_EQ(drawn.size(), plain + 1 + 4);
    const Rect top = drawn[drawn.size() - 3].screenRect;
    EXPECT_GT(top.y, 400 + 30.0f) << "above the button at the middle of the screen";
    p.focus().hide();
    EXPECT_EQ(uiDrawables(p.world).size(), plain + 1);
}

}  // namespace
}  // namespace tf
