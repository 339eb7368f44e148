/*
 * Starts tweens on UI elements and plain objects, steps the world frame by frame and reads the
 * tweened values back. The Tweens system belongs to the fixture's world, so tweens follow that
 * world's clock and are advanced by its frames. Besides the values, the tests use isTweening,
 * activeCount and the "tween finished" events to tell a tween that is waiting, running, completed
 * or dropped.
 */
#include <gtest/gtest.h>

#include "platform/anim/tweens.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_test_world.h"

namespace tf {
namespace {

struct TweenFixture : ::testing::Test {
    test::UiWorld ui;
    // Must stay below ui: members are initialised in the order they are declared, and this
    // reference is obtained through ui.
    Tweens& tweens = *ui.world.system<Tweens>();
};

TEST(TweenEasing, DefaultIsEaseOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutQuad}) {
        EXPECT_FLOAT_EQ(ease(e, 0), 0);
        EXPECT_FLOAT_EQ(ease(e, 1), 1);
    }
    // OutQuad is 1 - (1 - t)^2, so t = 0.5 gives 1 - 0.25 = 0.75, where a linear ease would give
    // 0.5.
    EXPECT_FLOAT_EQ(ease(Ease::OutQuad, 0.5f), 0.75f);
}

TEST_F(TweenFixture, MovesInGameTimeAndStandsStillAtTimeScaleZero) {
    RectTransform& rt = *ui.element("Label", {-300, 0}, {10, 10}).getComponent<RectTransform>();
    TweenOptions linear;
    // Linear makes the halfway point easy to state: from -300 to 0 it is -150. OutQuad would
    // already be at -75.
    linear.ease = Ease::Linear;
    tweens.moveAnchored(rt, {0, 0}, 0.5f, linear);
    EXPECT_TRUE(tweens.isTweening(rt.object()));

    ui.world.clock().setTimeScale(0);
    ui.runSeconds(1);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.x, -300);

    ui.world.clock().setTimeScale(1);
    ui.runSeconds(0.25f);
    EXPECT_NEAR(rt.anchoredPosition.x, -150, 1);
    ui.runSeconds(0.25f);
    EXPECT_FLOAT_EQ(rt.anchoredPosition.x, 0);
    EXPECT_FALSE(tweens.isTweening(rt.object()));
    auto finished = ui.world.events().recorded("tween finished");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]["object"], "Canvas/Label");
    EXPECT_EQ(finished[0]["kind"], "move");
}

// A red flash followed by a delayed tint back to white: the second tween starts from where
// the first one ended, not from the white it saw when it was queued.
TEST_F(TweenFixture, ADelayedTweenReadsItsStartWhenItsDelayEnds) {
    Object& tank = ui.world.createObject("Tank");
    Object& hull = ui.world.createObject("Hull", &tank);
    MeshRenderer& r = hull.addComponent<MeshRenderer>();
    const Color red{1, 0, 0, 1}, white{1, 1, 1, 1};
    // The result counts the renderers tinted. Tank has none of its own, so the 1 is the renderer
    // of its child Hull.
    EXPECT_EQ(tweens.tint(tank, red, 0.2f), 1);
    tweens.tint(tank, white, 0.2f, TweenOptions::after(0.2f));

    // A tween that read white at the start would snap the renderer from red to white.
    float lowestGreen = 1, largestStep = 0, previous = 1;
    // The frames must outlast both tweens, 0.4 s together. At 60 frames a second, 0.2 s is 12
    // frames and the largest OutQuad step is 1 - (11/12)^2, about 0.16, which fits under the limit
    // of 0.2; a snap would step by 1.
    for (int i = 0; i < 30; ++i) {
        ui.frame();
        lowestGreen = std::min(lowestGreen, r.color.g);
        largestStep = std::max(largestStep, std::abs(r.color.g - previous));
        previous = r.color.g;
    }
    EXPECT_LT(lowestGreen, 1e-4f);
    EXPECT_LT(largestStep, 0.2f);
    EXPECT_EQ(r.color, white);
    EXPECT_FALSE(tweens.isTweening(tank));
}

TEST_F(TweenFixture, BackAndForthLoopsUntilItsObjectIsRemoved) {
    Object& bonus = ui.world.createObject("Bonus");
    TweenOptions o = TweenOptions::backAndForth();
    o.ease = Ease::Linear;
    // The 0.6 s is one leg, not the round trip: the scale reaches 1.1 at 0.6 s, is back at 1.05 at
    // 0.9 s and at 1.0 at 1.2 s.
    tweens.scale(bonus, vec3(1.1f), 0.6f, o);
    ui.runSeconds(0.6f);
    EXPECT_NEAR(bonus.transform().localScale().x, 1.1f, 1e-3);
    ui.runSeconds(0.3f);
    EXPECT_NEAR(bonus.transform().localScale().x, 1.05f, 1e-3);
    ui.runSeconds(0.3f);
    EXPECT_NEAR(bonus.transform().localScale().x, 1.0f, 1e-3);
    ui.runSeconds(6);
    EXPECT_TRUE(tweens.isTweening(bonus));

    ui.world.remove(bonus);
    // The frame after the removal lets the system drop the tween. A tween dropped this way records
    // no finish.
    ui.frame();
    EXPECT_EQ(tweens.activeCount(), 0u);
    EXPECT_TRUE(ui.world.events().recorded("tween finished").empty());
}

TEST_F(TweenFixture, FadesOneElementOrTheTextsOfASubtree) {
    Object& button = ui.element("NextButton", {0, 0}, {100, 40});
    Image& img = button.addComponent<Image>();
    Object& label = ui.element("Label", {0, 0}, {100, 40}, &button);
    Text& text = label.addComponent<Text>();
    Object& sub = ui.element("Sub", {0, 0}, {100, 40}, &label);
    Text& subText = sub.addComponent<Text>();
    sub.setActive(false);  // inactive texts fade too: they show when activated
    // All three start transparent in the same tint, so a fade that wrote the whole colour instead
    // of alpha alone would show up in the blue check below.
    for (Graphic* g : std::initializer_list<Graphic*>{&img, &text, &subText})
        g->color = {0.2f, 0.4f, 0.6f, 0};

    // The 2 counts the label's text and the inactive one below it. The button's image is left out
    // by the filter and stays at alpha 0 until it is faded directly.
    EXPECT_EQ(tweens.fadeAlphaInChildren(button, 1, 0.5f, GraphicFilter::Texts), 2);
    EXPECT_TRUE(tweens.isTweening(button));  // the subtree's root counts as tweening
    ui.runSeconds(0.6f);
    EXPECT_FLOAT_EQ(text.color.a, 1);
    EXPECT_FLOAT_EQ(subText.color.a, 1);
    EXPECT_FLOAT_EQ(img.color.a, 0);
    EXPECT_FLOAT_EQ(text.color.b, 0.6f);  // colour kept

    tweens.fadeAlpha(img, 1, 0.5f);
    ui.runSeconds(0.6f);
    EXPECT_FLOAT_EQ(img.color.a, 1);
}

TEST_F(TweenFixture, RotatesAboutALocalAxis) {
    Object& barrel = ui.world.createObject("Barrel");
    barrel.transform().setLocalEulerAngles({0, 90, 0});
    tweens.rotate(barrel, kForward, 180, 0.3f);
    ui.runSeconds(0.35f);
    // Multiplying on the right applies the turn in the barrel's own frame; the other order would
    // turn it about the parent's axis. The start of 90 degrees is there to tell the two apart.
    const quat want = fromEuler({0, 90, 0}) * angleAxis(180, kForward);
    EXPECT_LT(angleBetween(barrel.transform().localRotation(), want), 0.01f);
}

TEST_F(TweenFixture, DelayedTweensCountAsTweeningAndRemovedOnesEndSilently) {
    Object& icon = ui.element("Icon", {0, 0}, {10, 10});
    tweens.scale(icon, vec3(1.3f), 0.2f);
    // Both scales are queued at once. At 0.2 s the first has ended and the second has yet to do
    // its work, but the icon must still count as tweening.
    tweens.scale(icon, vec3(1), 0.2f, TweenOptions::after(0.2f));
    ui.runSeconds(0.2f);
    EXPECT_NEAR(icon.transform().localScale().x, 1.3f, 1e-4);
    EXPECT_TRUE(tweens.isTweening(icon));
    ui.runSeconds(0.2f);
    EXPECT_NEAR(icon.transform().localScale().x, 1.0f, 1e-4);
    EXPECT_FALSE(tweens.isTweening(icon));

    Image& img = ui.image("Gone", {0, 0}, {10, 10});
    tweens.fadeAlpha(img, 0, 1, TweenOptions::after(0.5f));
    // isTweening takes the object, so it is fetched while the image is still there. Only the
    // component is removed, and its tween is still in its 0.5 s delay when that happens.
    Object& gone = img.object();
    img.removeSelf();
    ui.frame();
    EXPECT_FALSE(tweens.isTweening(gone));
    EXPECT_EQ(tweens.activeCount(), 0u);
}

}  // namespace
}  // namespace tf
