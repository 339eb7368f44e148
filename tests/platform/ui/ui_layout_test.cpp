/*
 * Checks the arithmetic that turns anchors, pivots, offsets and scales into rectangles. It starts
 * with a lone RectTransform inside a given parent, goes on to the scale factor of a whole canvas,
 * and then combines the two through nested and scaled parents. Positions are followed in both
 * directions, from local offsets to canvas units and back. Rectangles are given by their lower
 * left corner, with y growing upwards.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_frame.h"
#include "ui_test_world.h"

namespace tf {
namespace {

// Compares field by field with a small tolerance, since the rectangles come from float arithmetic;
// a failure names the row and the field that is off.
void expectRect(const Rect& r, const Rect& want, const char* what) {
    EXPECT_NEAR(r.x, want.x, 1e-3) << what;
    EXPECT_NEAR(r.y, want.y, 1e-3) << what;
    EXPECT_NEAR(r.width, want.width, 1e-3) << what;
    EXPECT_NEAR(r.height, want.height, 1e-3) << what;
}

TEST(UiLayout, AnchorsPivotAndSizeInsideAParent) {
    struct Case {
        const char* what;
        vec2 anchorMin, anchorMax, pivot, pos, size;
        Rect want;
    };
    // In the corner row the anchor is (400, 200), the offset moves the pivot to (390, 190), and
    // the size taken off gives (290, 140). In the row with margins the size is added to the
    // stretched span: 400 - 20 = 380 and 200 - 40 = 160.
    const Rect parent{0, 0, 400, 200};
    for (auto c : {
             Case{"centred",
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0.5f, 0.5f},
                  {0, 0},
                  {100, 50},
                  {150, 75, 100, 50}},
             Case{"top right corner",
                  {1, 1},
                  {1, 1},
                  {1, 1},
                  {-10, -10},
                  {100, 50},
                  {290, 140, 100, 50}},
             Case{"stretched with margins",
                  {0, 0},
                  {1, 1},
                  {0.5f, 0.5f},
                  {0, 0},
                  {-20, -40},
                  {10, 20, 380, 160}},
             Case{"stretched across the bottom",
                  {0, 0},
                  {1, 0},
                  {0.5f, 0},
                  {0, 5},
                  {0, 30},
                  {0, 5, 400, 30}},
         }) {
        // No object or world is needed: layoutRect works from these five fields and the rectangle
        // passed in.
        RectTransform rt;
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.pos;
        rt.sizeDelta = c.size;
        expectRect(rt.layoutRect(parent), c.want, c.what);
    }
}

TEST(UiLayout, CanvasScalesFromTheReferenceScreen) {
    // For 1024×768 the ratios are 2.133 and 0.96, so fitting takes 0.96. Without fitting, 960×800
    // has ratios 2 and 1: a blend of 0 takes the width's, 1 the height's, and 0.5 their geometric
    // mean, √2.
    struct Case {
        int w, h;
        bool fit;
        float match;
        float factor;
    };
    // Fitting, the smaller ratio wins whatever the blend says: a square window, a 9:21 phone
    // and a 4:3 screen all keep the whole 480×800 reference on screen.
    for (auto c : {Case{480, 800, true, 0.5f, 1}, Case{960, 1600, true, 0.5f, 2},
                   Case{700, 700, true, 0.25f, 0.875f}, Case{480, 1120, true, 0.5f, 1},
                   Case{1024, 768, true, 0.5f, 0.96f}, Case{960, 800, false, 0, 2},
                   Case{960, 800, false, 1, 1}, Case{960, 800, false, 0.5f, std::sqrt(2.0f)}}) {
        test::UiWorld ui(c.w, c.h);
        auto* canvas = ui.canvas->getComponent<Canvas>();
        canvas->fitReference = c.fit;
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4) << c.w << "x" << c.h;
        const vec2 size = canvas->size();
        // The canvas size is in canvas units, so multiplying by the factor must give back the
        // window in pixels.
        EXPECT_NEAR(size.x * c.factor, float(c.w), 1e-2);
        EXPECT_NEAR(size.y * c.factor, float(c.h), 1e-2);
        if (c.fit) {
            EXPECT_TRUE(size.x >= 480 - 1e-2 && size.y >= 800 - 1e-2) << c.w << "x" << c.h;
        }
    }
}

TEST(UiLayout, ScreenRectFollowsParentsAndTheirScale) {
    test::UiWorld ui(960, 1600);  // factor 2
    Object& panel = ui.element("Panel", {0, 0}, {200, 100});
    Object& child = ui.element("Child", {50, 0}, {20, 20}, &panel);
    // The child's centre is 240 + 50 = 290 across and 400 up; half of its 20×20 taken off leaves
    // (280, 390). The screen rectangle is the same one times the factor 2.
    expectRect(child.getComponent<RectTransform>()->canvasRect(), {280, 390, 20, 20}, "canvas");
    expectRect(child.getComponent<RectTransform>()->screenRect(), {560, 780, 40, 40}, "screen");

    // A panel scaled about its pivot carries its children with it.
    panel.transform().setLocalScale({2, 2, 1});
    // The scale doubles both the child's offset, 50 to 100, and its size, so its centre moves to
    // 340 and its left edge to 320.
    expectRect(child.getComponent<RectTransform>()->canvasRect(), {320, 380, 40, 40}, "scaled");
}

TEST(UiLayout, CanvasPositionReadsAndSetsThroughScaledParents) {
    test::UiWorld ui;
    Object& panel = ui.element("Panel", {30, -40}, {200, 100});
    panel.transform().setLocalScale({0.5f, 0.5f, 1});
    Object& button = ui.element("Button", {100, 20}, {40, 40}, &panel);
    Object& effect = ui.element("Effect", {0, 0}, {40, 40});
    auto& brt = *button.getComponent<RectTransform>();
    auto& ert = *effect.getComponent<RectTransform>();

    // The panel's scale halves the button's offset (100, 20) to (50, 10) before the panel's own
    // offset is added, which gives (320, 370).
    const vec2 p = brt.canvasPosition();
    EXPECT_NEAR(p.x, 240 + 30 + 50, 1e-3);
    EXPECT_NEAR(p.y, 400 - 40 + 10, 1e-3);
    // The effect hangs directly on the canvas, so the same canvas position must come out through a
    // different chain of parents.
    ert.setCanvasPosition(p);
    EXPECT_NEAR(glm::distance(ert.canvasPosition(), p), 0, 1e-3);
    // And back: moving the button through the scaled panel lands it where asked.
    brt.setCanvasPosition({100, 100});
    EXPECT_NEAR(glm::distance(brt.canvasPosition(), vec2(100, 100)), 0, 1e-3);
}

TEST(UiLayout, ObjectsOffTheCanvasHaveNoRect) {
    test::UiWorld ui;
    Object& loose = ui.world.createObject("Loose");
    auto& rt = loose.addComponent<RectTransform>();
    EXPECT_EQ(frameOf(loose).canvas, nullptr);
    // Without a canvas above it the element gives an empty rectangle instead of failing.
    EXPECT_EQ(rt.screenRect(), Rect{});
}

}  // namespace
}  // namespace tf
