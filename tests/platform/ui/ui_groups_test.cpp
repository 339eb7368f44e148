/*
 * Checks how group settings reach the widgets below them and which drawables the interface hands
 * over, in which order. Trees are built in a UiWorld, then either asked for their alpha and
 * usability or flattened by uiDrawables. The group tests also send a real tap through the input
 * path, so that the computed state and the recorded clicks must agree. The list tests build
 * canvases with different sort orders and residences and read back names, pictures, alphas and
 * rectangles by position.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_draw_list.h"
#include "ui_test_world.h"

namespace tf {
namespace {

// Panel > Notification > OkButton, with a group on the panel and one on the notification.
TEST(UiGroups, NestedGroupsMultiplyAlphaAndCombineFlags) {
    // The default for ignoreParents lets a row give three values for an ordinary group and a
    // fourth only where the parents are to be ignored.
    struct G {
        float alpha;
        bool interactable, blocks, ignoreParents = false;
    };
    struct Case {
        const char* what;
        G panel, notification;
        float alpha;
        bool usable;
    };
    const Case cases[] = {
        {"both open", {1, true, true}, {1, true, true}, 1, true},
        {"alphas multiply", {0.5f, true, true}, {0.5f, true, true}, 0.25f, true},
        {"dimmed parent stops input", {0.3f, false, false}, {1, true, true}, 0.3f, false},
        {"parent not interactable", {1, false, true}, {1, true, true}, 1, false},
        {"parent blocks nothing", {1, true, false}, {1, true, true}, 1, false},
        {"notification ignores the dimmed panel",
         {0.3f, false, false},
         {1, true, true, true},
         1,
         true},
        {"hidden notification", {1, true, true}, {0, false, false, true}, 0, false},
    };
    // Every row gets its own world, so neither the groups nor the recorded clicks of one row can
    // leak into the next.
    for (const Case& c : cases) {
        test::UiWorld ui;
        Object& panel = ui.element("Panel", {0, 0}, {400, 400});
        Object& note = ui.element("Notification", {0, 0}, {200, 200}, &panel);
        Button& ok = ui.button("OkButton", {0, 0}, {100, 50}, &note);
        ui.group(panel, c.panel.alpha, c.panel.interactable, c.panel.blocks);
        ui.group(note, c.notification.alpha, c.notification.interactable, c.notification.blocks,
                 c.notification.ignoreParents);
        // The picture's own alpha takes part in the product too: in the "alphas multiply" row the
        // result is 0.5 × 0.5 × 0.5 = 0.125.
        ok.object().getComponent<Image>()->color.a = 0.5f;

        EXPECT_NEAR(ok.object().getComponent<Image>()->effectiveAlpha(), 0.5f * c.alpha, 1e-5)
            << c.what;
        EXPECT_EQ(ok.usable(), c.usable) << c.what;

        // Through the input path: a tap reaches the button only when it is usable.
        ui.tap(test::at({0, 0}));
        // Recording is switched on by UiWorld, and the world is new, so this count belongs to the
        // one tap above.
        const size_t clicks = ui.world.events().recorded("click").size();
        EXPECT_EQ(clicks, c.usable ? 1u : 0u) << c.what;
    }
}

TEST(UiGroups, DisabledGroupCountsAsAbsent) {
    test::UiWorld ui;
    Object& panel = ui.element("Panel", {0, 0}, {400, 400});
    Image& img = ui.image("Picture", {0, 0}, {10, 10}, &panel);
    auto& g = ui.group(panel, 0.2f, false, false);
    // Were the group still counted, the picture would have alpha 0.2 and would not be
    // interactable.
    g.setEnabled(false);
    EXPECT_FLOAT_EQ(img.effectiveAlpha(), 1);
    EXPECT_TRUE(groupStateOf(img.object()).interactable);
}

// Canvases of one sort order draw in scene order, the scene's before the survivors', whatever
// order they were made in; a canvas alone draws whatever its place.
TEST(UiDrawList, CanvasesOfOneSortOrderDrawSceneFirstThenSurvivors) {
    test::UiWorld ui;
    ui.canvas->addComponent<Image>();
    // Builds the list anew on each call, so the same lambda shows the state before and after the
    // other canvases are added.
    const auto names = [&] {
        std::vector<std::string> out;
        for (const UiDrawable& d : uiDrawables(ui.world)) out.push_back(d.object->name());
        return out;
    };
    EXPECT_EQ(names(), std::vector<std::string>{"Canvas"});
    // Made before "Late" yet expected after it: a survivor follows the scene's canvases even when
    // it is older.
    Object& kept = ui.world.createDetached("Kept");
    kept.addComponent<Canvas>();
    kept.addComponent<Image>();
    ui.world.attach(kept, Residence::Survivor);
    Object& late = ui.world.createObject("Late");
    late.addComponent<Canvas>();
    late.addComponent<Image>();
    EXPECT_EQ(names(), (std::vector<std::string>{"Canvas", "Late", "Kept"}));
}

TEST(UiDrawList, ListsWidgetsInHierarchyOrderWithEffectiveAlphaAndRects) {
    test::UiWorld ui;
    Object& panel = ui.element("Panel", {0, 0}, {400, 400});
    ui.group(panel, 0.5f, true, true);
    ui.image("Background", {0, 0}, {400, 400}, &panel).picture = {"panel_bg"};
    Button& b = ui.button("PlayButton", {0, -100}, {200, 60}, &panel);
    b.object().getComponent<Image>()->picture = {"button_up"};
    b.pressedPicture = {"button_down"};
    Text& label = ui.element("Label", {0, 0}, {200, 60}, &b.object()).addComponent<Text>();
    label.text = "Play";
    // The label's own 0.8 times the panel group's 0.5 gives the 0.4 expected below, both as the
    // alpha and inside the colour.
    label.color = {1, 0, 0, 0.8f};
    Object& hidden = ui.element("Hidden", {0, 0}, {10, 10}, &panel);
    hidden.addComponent<Image>();
    // An inactive object and a disabled component are two separate ways of dropping out of the
    // list; neither "Hidden" nor "Off" may appear.
    hidden.setActive(false);
    Image& off = ui.image("Off", {0, 0}, {10, 10}, &panel);
    off.setEnabled(false);
    // A second canvas with a lower sort order draws first.
    Object& back = ui.world.createObject("BackCanvas");
    back.addComponent<Canvas>().sortOrder = -1;
    Object& bg = ui.world.createObject("Sky", &back);
    bg.addComponent<Image>();

    const std::vector<UiDrawable> list = uiDrawables(ui.world);
    // The four are Sky, Background, PlayButton and its label. The check is fatal because the lines
    // below index into the list.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].object->name(), "Sky");
    EXPECT_EQ(list[0].screenRect, (Rect{0, 0, 480, 800}));  // fills the canvas
    EXPECT_EQ(list[1].picture, "panel_bg");
    EXPECT_EQ(list[2].picture, "button_up");
    EXPECT_EQ(list[3].kind, UiDrawable::Kind::Text);
    EXPECT_EQ(list[3].lines, std::vector<std::string>{"Play"});
    EXPECT_NEAR(list[3].alpha, 0.4f, 1e-5);
    EXPECT_NEAR(list[3].color.a, 0.4f, 1e-5);
    EXPECT_EQ(list[3].color.r, 1);
    // The centre is (240, 400 - 100) = (240, 300); taking off half of 200×60 gives the corner
    // (140, 270).
    EXPECT_EQ(list[2].screenRect, (Rect{140, 270, 200, 60}));

    // Held down, the button draws its pressed picture.
    ui.frame({Touch{0, test::at({0, -100}), {0, 0}, TouchPhase::Began}});
    // The earlier list is a snapshot from before the touch, so the pressed look needs a fresh one.
    // The button keeps index 2.
    const std::vector<UiDrawable> held = uiDrawables(ui.world);
    EXPECT_EQ(held[2].picture, "button_down");
    EXPECT_EQ(held[2].pressLook, PressLook::Pressed);
}

}  // namespace
}  // namespace tf
