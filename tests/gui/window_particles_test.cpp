// Particles keep their own blending whatever the order of the systems: a dark smoke puff
// listed before an additive spark still darkens what lies behind it.
#include <gtest/gtest.h>

#include <filesystem>

#include "gui/gui_world.h"
#include "hosts/desktop/desktop_host.h"

namespace tf {
namespace {

TEST(WindowParticles, AlphaBlendedSmokeBeforeAnAdditiveSparkStillDarkens) {
    auto world = test::guiWorld("gui_particles.json");
    const test::WindowShot window = test::windowShot(*world, 3, "tf_gui_particles");
    ASSERT_TRUE(window.opened);
    EXPECT_EQ(window.exitCode, 0);
    ASSERT_TRUE(window.written);
    const ScreenPixels& shot = window.pixels;

    // The sky is #c0e0ff. The camera at 10 units with a 60° view: 2 units sideways is about
    // 80 pixels from the middle on the 480 × 800 window.
    const uint8_t* sky = shot.at(240, 700);
    const uint8_t* smoke = shot.at(240 - 80, 400);
    const uint8_t* spark = shot.at(240 + 80, 400);
    EXPECT_GT(sky[1], 200);
    EXPECT_LT(smoke[1], sky[1] - 60) << "the black puff darkens the sky behind it";
    EXPECT_LT(smoke[2], sky[2] - 60);
    EXPECT_GE(spark[0], sky[0]) << "the red spark adds to the sky";
    EXPECT_NEAR(spark[1], sky[1], 3) << "adding red leaves green alone";
}

}  // namespace
}  // namespace tf
