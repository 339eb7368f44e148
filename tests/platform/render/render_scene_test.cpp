/*
 * Loads a scene from disk into a test world, runs one frame so that the cull sets each renderer's
 * visibility, then checks the camera, the sun and five named objects against expected values.
 */
#include <gtest/gtest.h>

#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/render/light.h"
#include "render_test_world.h"

namespace tf {
namespace {

TEST(RenderScene, ALoadedSceneCullsByViewLayerAndSwitch) {
    std::string error;
    ASSERT_TRUE(layers().load(TF_SOURCE_DIR "/assets/layers.json", error)) << error;
    test::RenderWorld rw;
    ASSERT_TRUE(loadScene(rw.world, TF_FIXTURES "/render/culling_scene.json", 1, error)) << error;
    // Visibility is worked out inside the frame, so the isVisible() checks below need this call
    // first.
    rw.world.frame(1.0f / 60);

    Camera* cam = Camera::main(rw.world);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->clearFlags, CameraClear::Color);
    EXPECT_TRUE(cam->cullingMask.contains(layers().byName("Enemy")));
    ASSERT_NE(Light::sun(rw.world), nullptr);
    EXPECT_FLOAT_EQ(Light::sun(rw.world)->intensity, 0.8f);

    struct Case {
        const char* object;
        bool visible;
    };
    for (auto c : {Case{"Seen", true}, Case{"Off screen", false}, Case{"Wrong layer", false},
                   Case{"Switched off", false}, Case{"Enemy", true}}) {
        Object* o = rw.world.find(c.object);
        ASSERT_NE(o, nullptr) << c.object;
        EXPECT_EQ(o->getComponent<MeshRenderer>()->isVisible(), c.visible) << c.object;
    }
    // The cull logs a model it cannot read and leaves its renderer hidden, so an empty log rules
    // that out as the reason for the false cases.
    EXPECT_TRUE(rw.world.log().lines().empty());
}

}  // namespace
}  // namespace tf
