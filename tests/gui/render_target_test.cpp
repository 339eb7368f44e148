// A camera switched off renders on request into a texture that a material shows, the way the
// water's mirror works: from a before-render hook, in the middle of another camera's frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_world.h"
#include "hosts/desktop/desktop_host.h"
#include "platform/render/camera.h"
#include "platform/render/materials.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_target.h"

namespace tf {
namespace {

// Renders `mirror` whenever the main camera is about to draw this object.
class RenderOnDraw : public Component {
  public:
    Ref<Camera> mirror;
    int requests = 0;
    void onBeforeRender(Camera& camera) override {
        if (Camera* m = mirror.get(); m && &camera != m) {
            m->render();
            ++requests;
        }
    }
};

// A camera switched off at x, looking along +z at a blue background, drawing into a 128 x 128
// target when asked.
Camera& mirrorCameraAt(World& world, const std::string& name, float x) {
    Object& eye = world.createObject(name);
    eye.transform().setPosition({x, 0, 0});
    auto& mirror = eye.addComponent<Camera>();
    mirror.clearFlags = CameraClear::Color;
    mirror.backgroundColor = {0, 0, 1, 1};
    mirror.fieldOfView = 30;
    mirror.targetTexture = RenderTarget::create(128, 128);
    mirror.setEnabled(false);
    return mirror;
}

TEST(RenderTarget, SwitchedOffCameraDrawsIntoTheTextureAMaterialShows) {
    auto world = test::guiWorld("gui_pixels.json");
    world->find("Red box")->setActive(false);

    // Far off to the side: a green box in front of a camera that clears to blue.
    Object& thing = world->createObject("Green box");
    thing.transform().setPosition({100, 0, 5});
    auto& box = thing.addComponent<MeshRenderer>();
    box.model = "#box";
    box.material = "unlit";
    box.color = {0, 1, 0, 1};
    Camera& mirror = mirrorCameraAt(*world, "Mirror camera", 100);

    // In front of the main camera: a screen showing the texture.
    Material& screenMaterial = world->system<Materials>()->get("gui_test_screen");
    screenMaterial.unlit = true;
    screenMaterial.setTexture("_MainTex", mirror.targetTexture);
    Object& screen = world->createObject("Screen");
    screen.transform().setPosition({0, 1, 0});
    screen.transform().setLocalScale({6, 6, 1});
    auto& quad = screen.addComponent<MeshRenderer>();
    quad.model = "#quad";
    quad.material = "gui_test_screen";
    auto& hook = screen.addComponent<RenderOnDraw>();
    hook.mirror = Ref<Camera>(&mirror);

    const test::WindowShot window = test::windowShot(*world, 2, "tf_gui_target");
    ASSERT_TRUE(window.opened);
    ASSERT_TRUE(window.written);

    EXPECT_EQ(hook.requests, 2) << "once per frame the main camera drew the screen";
    EXPECT_EQ(mirror.targetTexture->renderCount(), 2u);
    const ScreenPixels& shot = window.pixels;
    const uint8_t* centre = shot.at(240, 400);
    EXPECT_LT(centre[0], 40);
    EXPECT_GT(centre[1], 200) << "the green box, seen through the mirror camera";
    EXPECT_LT(centre[2], 40);
    // Near the screen's edge: the mirror camera's blue background.
    const uint8_t* edge = shot.at(240, 400 - 150);
    EXPECT_LT(edge[0], 40);
    EXPECT_LT(edge[1], 40);
    EXPECT_GT(edge[2], 200);
}

// Two targets of one size draw with one depth buffer in turn: each still shows its own camera's
// picture, the near wall that one camera sees hiding nothing in the other's.
TEST(RenderTarget, TwoTargetsOfOneSizeEachShowTheirOwnCamera) {
    auto world = test::guiWorld("gui_pixels.json");
    world->find("Red box")->setActive(false);
    struct Side {
        float x;  // where its camera and box stand, and its screen's place
        Color color;
        float boxDistance;
    };
    const Side sides[2] = {{100, {0, 1, 0, 1}, 5}, {200, {1, 1, 0, 1}, 1.2f}};
    std::vector<Camera*> mirrors;
    for (int i = 0; i < 2; ++i) {
        const Side& side = sides[i];
        Object& thing = world->createObject("Box " + std::to_string(i));
        thing.transform().setPosition({side.x, 0, side.boxDistance});
        auto& box = thing.addComponent<MeshRenderer>();
        box.model = "#box";
        box.material = "unlit";
        box.color = side.color;
        Camera& mirror = mirrorCameraAt(*world, "Mirror camera " + std::to_string(i), side.x);
        mirrors.push_back(&mirror);

        const std::string name = "gui_test_screen_" + std::to_string(i);
        Material& m = world->system<Materials>()->get(name);
        m.unlit = true;
        m.setTexture("_MainTex", mirror.targetTexture);
        Object& screen = world->createObject("Screen " + std::to_string(i));
        screen.transform().setPosition({i == 0 ? -1.6f : 1.6f, 1, 0});
        screen.transform().setLocalScale({3, 3, 1});
        auto& quad = screen.addComponent<MeshRenderer>();
        quad.model = "#quad";
        quad.material = name;
        screen.addComponent<RenderOnDraw>().mirror = Ref<Camera>(&mirror);
    }

    const test::WindowShot window = test::windowShot(*world, 2, "tf_gui_two_targets");
    ASSERT_TRUE(window.written);
    for (Camera* mirror : mirrors) EXPECT_EQ(mirror->targetTexture->renderCount(), 2u);
    // The left screen shows the far green box on blue, the right one the near yellow box
    // filling its view.
    int green[2] = {0, 0}, yellow[2] = {0, 0};  // left half, right half
    for (int y = 0; y < window.pixels.height; ++y)
        for (int x = 0; x < window.pixels.width; ++x) {
            const uint8_t* c = window.pixels.at(x, y);
            const int half = x < window.pixels.width / 2 ? 0 : 1;
            if (c[0] < 40 && c[1] > 200 && c[2] < 40) ++green[half];
            if (c[0] > 200 && c[1] > 200 && c[2] < 40) ++yellow[half];
        }
    EXPECT_GT(green[0], 400) << "the far green box, seen through the first target";
    EXPECT_GT(yellow[1], 10000) << "the near yellow box, seen through the second";
    EXPECT_EQ(yellow[0], 0);
    EXPECT_EQ(green[1], 0);
}

}  // namespace
}  // namespace tf
