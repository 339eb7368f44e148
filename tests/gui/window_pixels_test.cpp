// The window draws what the scene says: a fixture rendered to a screenshot and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "gui/gui_world.h"
#include "hosts/desktop/desktop_host.h"

namespace tf {
namespace {

struct Rgb {
    int r, g, b;
};

Rgb pixel(const ScreenPixels& p, int x, int y) {
    const uint8_t* c = p.at(x, y);
    return {c[0], c[1], c[2]};
}

void expectNear(Rgb got, Rgb want, int tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

class WindowPixels : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        world_ = test::guiWorld("gui_pixels.json").release();
        const test::WindowShot window = test::windowShot(*world_, 3, "tf_gui_pixels");
        ASSERT_TRUE(window.opened);
        EXPECT_EQ(window.exitCode, 0);
        ASSERT_TRUE(window.written);
        shot_ = new ScreenPixels(window.pixels);
    }
    static void TearDownTestSuite() {
        delete shot_;
        delete world_;
    }
    static inline World* world_ = nullptr;
    static inline ScreenPixels* shot_ = nullptr;
};

TEST_F(WindowPixels, IsTheWindowSize) {
    EXPECT_EQ(shot_->width, 480);
    EXPECT_EQ(shot_->height, 800);
}

TEST_F(WindowPixels, SkyShowsWhereNothingIsDrawn) {
    // The camera looks level: the middle row is the horizon, the top edge is near the zenith
    // colour's side of the gradient.
    const Rgb horizon{0xc0, 0xe0, 0xff};
    expectNear(pixel(*shot_, 30, 400), horizon, 3, "horizon");
    const Rgb top = pixel(*shot_, 240, 200);
    EXPECT_LT(top.r, horizon.r - 20) << "above the horizon the sky deepens";
    EXPECT_LT(top.g, horizon.g - 10);
}

TEST_F(WindowPixels, UnlitBoxShowsItsOwnColour) {
    expectNear(pixel(*shot_, 240, 400), {255, 0, 0}, 2, "box centre");
    expectNear(pixel(*shot_, 240, 440), {255, 0, 0}, 2, "box lower half");
}

TEST_F(WindowPixels, TextInksOnlyItsRectangle) {
    // "WWW" at 40 px, left-aligned in a 200×60 box 20 px from the top left corner.
    int inkInside = 0, inkOutside = 0;
    for (int y = 20; y < 80; ++y)
        for (int x = 20; x < 220; ++x)
            if (pixel(*shot_, x, y).r < 80) ++inkInside;
    for (int y = 90; y < 150; ++y)
        for (int x = 20; x < 220; ++x)
            if (pixel(*shot_, x, y).r < 80) ++inkOutside;
    EXPECT_GT(inkInside, 400) << "three bold W at 40 px cover well over 400 pixels";
    EXPECT_EQ(inkOutside, 0);
    // Three letters of about 0.9 em each: ink ends before the box does.
    int rightmost = 0;
    for (int y = 20; y < 80; ++y)
        for (int x = 20; x < 220; ++x)
            if (pixel(*shot_, x, y).r < 80) rightmost = std::max(rightmost, x);
    EXPECT_GT(rightmost, 20 + 80);
    EXPECT_LT(rightmost, 20 + 180);
}

TEST_F(WindowPixels, TransparentPanelBlendsWithWhatIsBehind) {
    // A blue panel at half alpha, 100×100 in the lower right corner, over the sky.
    const int y = 800 - 70;
    const Rgb behind = pixel(*shot_, 480 - 130, y);  // the sky beside the panel, same row
    const Rgb got = pixel(*shot_, 480 - 70, y);
    const float a = 128.0f / 255.0f;
    expectNear(got,
               {int(std::lround(behind.r * (1 - a))), int(std::lround(behind.g * (1 - a))),
                int(std::lround(255 * a + behind.b * (1 - a)))},
               3, "half-blue over sky");
}

// The first window gave the box's arrays back to the model library once it had uploaded them;
// a second window in the same process reads them again and draws the same picture.
TEST_F(WindowPixels, ASecondWindowDrawsTheModelsTheFirstGaveBack) {
    auto world = test::guiWorld("gui_pixels.json");
    const test::WindowShot again = test::windowShot(*world, 3, "tf_gui_pixels_again");
    ASSERT_TRUE(again.written);
    ASSERT_EQ(again.pixels.width, shot_->width);
    ASSERT_EQ(again.pixels.height, shot_->height);
    EXPECT_EQ(pixel(again.pixels, 240, 400).r, pixel(*shot_, 240, 400).r);
    EXPECT_TRUE(again.pixels.rgba == shot_->rgba) << "the same picture, pixel for pixel";
}

}  // namespace
}  // namespace tf
