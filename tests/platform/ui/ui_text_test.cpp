/*
 * Checks how text is broken into lines and how its font size is chosen to fit a box. Most cases
 * use approximate metrics, whose simple widths and heights let each expected size be worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include "platform/ui/text_layout.h"
#include "platform/ui/text_metrics.h"
#include "ui_test_world.h"

namespace tf {
namespace {

// Approximate metrics: a character is 0.55 × size wide, a line 1.2 × size tall.
TEST(UiText, BestFitTakesTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        float w, h;
        int maxSize;
        int size;
        size_t lines;
    };
    const ApproximateTextMetrics m;
    for (auto c : {
             Case{"0123456789", 110, 100, 40, 20, 1},  // 10 × 0.55 × 20 = 110: exactly
             Case{"0123456789", 110, 100, 14, 14, 1},  // fits at its own size
             Case{"Play again", 120, 60, 40, 25, 2},   // two lines beat one at 21
             Case{"A", 1, 1, 40, 10, 1},               // nothing fits: the minimum
             Case{"", 10, 10, 40, 40, 0},
         }) {
        // Sizes run from 10 up to the row's maximum. "Play again" on two lines at 25 is 2 × 1.2 ×
        // 25 = 60 tall, exactly the box.
        TextLayout l = bestFit(c.text, 10, c.maxSize, c.w, c.h, true, 1, m);
        EXPECT_EQ(l.fontSize, c.size) << c.text;
        EXPECT_EQ(l.lines.size(), c.lines) << c.text;
    }
}

TEST(UiText, RestylingEveryTextToFortyKeepsBestFitTextsInTheirBoxes) {
    test::UiWorld ui;
    Text& t = ui.element("Caption", {0, 0}, {160, 40}).addComponent<Text>();
    t.text = "Next level";
    t.bestFit = true;
    t.fontSize = 40;
    // Size 30 would need 165 units of the 160 available.
    EXPECT_EQ(t.resolvedFontSize(), 29);  // 10 characters × 0.55 × 29 = 159.5
    t.bestFit = false;
    EXPECT_EQ(t.resolvedFontSize(), 40);
}

TEST(UiText, WrapsAtWordsAndLineBreaks) {
    const ApproximateTextMetrics m;
    // The width holds exactly seven characters at size 10, so "one two" just fits.
    TextLayout l = layoutText("one two three\nfour", 10, 5.5f * 7, 1000, true, 1, m);
    EXPECT_EQ(l.lines, (std::vector<std::string>{"one two", "three", "four"}));
    EXPECT_NEAR(l.height, 12 * 3, 1e-4);
    // Counts characters, not the longer run of UTF-8 bytes.
    EXPECT_EQ(codePointCount("Größe"), 5);
}

}  // namespace
}  // namespace tf
