// The water's mirror in a real window: what stands above the surface shows upside down below
// the surface line, and nothing under the surface leaks into the reflection.
#include <gtest/gtest.h>

#include "game_types.h"
#include "gui/gui_world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/materials.h"
#include "water/render_reflection.h"

namespace tf {
namespace {

TEST(WaterWindow, ARedBoxIsMirroredAndTheGreenOneUnderTheSurfaceIsNot) {
    registerGameComponents();
    auto world = test::guiWorld("water_mirror.json");
    // The water shader showing its reflection alone, still and flat: no waves, no sun.
    Material& mirror = world->system<Materials>()->get("gui_test_mirror");
    mirror.shader = "water";
    mirror.transparent = true;
    mirror.color = {1, 1, 1, 1};
    mirror.setVector("_WaveScale", {1, 0, 0, 0});
    mirror.setVector("_Fresnel", {1, 0, 1, 0});
    mirror.setVector("_Foam", {0, 0, 0, 1});
    mirror.setVector("_DeepColor", {0, 0, 0, 1});

    Camera* eye = Camera::main(*world);
    ASSERT_NE(eye, nullptr);
    // Where the mirror images fall on the screen (rows counted from the top): the red box's
    // below the surface line, and the place where the green box would show if the part of the
    // scene under the water were drawn into the reflection.
    auto pixelOf = [&](vec3 worldPoint) {
        const vec3 s = eye->worldToScreenPoint(worldPoint);
        return glm::ivec2(int(s.x), 800 - int(s.y));
    };
    const glm::ivec2 redImage = pixelOf({2, -1.5f, 10});
    const glm::ivec2 redBox = pixelOf({2, 1.5f, 10});
    const glm::ivec2 greenLeak = pixelOf({-3, 0.6f, 2});
    ASSERT_GT(redImage.y, redBox.y) << "the image lies below the box on the screen";

    const test::WindowShot window = test::windowShot(*world, 3, "tf_gui_water");
    ASSERT_TRUE(window.opened);
    ASSERT_TRUE(window.written);
    const auto* reflection = world->find("Sea")->getComponent<RenderReflection>();
    ASSERT_NE(reflection->texture(), nullptr);
    EXPECT_GE(reflection->texture()->renderCount(), 3u);

    const ScreenPixels& shot = window.pixels;
    auto isRed = [](const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; };
    auto isGreen = [](const uint8_t* p) { return p[1] > 150 && p[0] < 100 && p[2] < 100; };
    EXPECT_TRUE(isRed(shot.at(redBox.x, redBox.y))) << "the box itself";
    const uint8_t* image = shot.at(redImage.x, redImage.y);
    EXPECT_TRUE(isRed(image)) << "its mirror image: " << int(image[0]) << " " << int(image[1])
                              << " " << int(image[2]);
    // Around the spot the green box would cover in an unclipped mirror: the sky, mirrored.
    for (int dx : {-6, 0, 6})
        for (int dy : {-6, 0, 6}) {
            const uint8_t* p = shot.at(greenLeak.x + dx, greenLeak.y + dy);
            EXPECT_FALSE(isGreen(p)) << "green at " << greenLeak.x + dx << ", " << greenLeak.y + dy;
            EXPECT_GT(p[2], 150) << "the sky's blue at " << greenLeak.x + dx << ", "
                                 << greenLeak.y + dy;
        }
}

}  // namespace
}  // namespace tf
