// A camera switched off renders on request into a texture that a material shows, the way the
// water's mirror works: from a before-render hook, in the middle of another camera's frame.
#include <gtest/gtest.h>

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
    Object& eye = world->createObject("Mirror camera");
    eye.transform().setPosition({100, 0, 0});
    auto& mirror = eye.addComponent<Camera>();
    mirror.clearFlags = CameraClear::Color;
    mirror.backgroundColor = {0, 0, 1, 1};
    mirror.fieldOfView = 30;
    mirror.targetTexture = RenderTarget::create(128, 128);
    mirror.setEnabled(false);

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

}  // namespace
}  // namespace tf
