// The water's components in a headless world: what one render sets up, which side of the
// surface each picture keeps, the re-entrance guards, and the textures coming and going with
// the view.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/layers.h"
#include "platform/fx/flare_layer.h"
#include "platform/render/light.h"
#include "platform/render/skybox.h"
#include "platform/render/visibility.h"
#include "water/water_specular.h"
#include "water_world.h"

namespace tf {
namespace {

using test::materialOf;
using test::WaterWorld;

// True when the world point survives the camera's near plane (clip z ≥ −w).
bool keeps(const Camera& cam, vec3 world) {
    const vec4 clip = cam.viewProjection() * vec4(world, 1);
    return clip.z >= -clip.w;
}

mat4 mirrorOf(vec4 plane) {
    mat4 r(0);
    RenderToTexture::SetReflectionMatrix(r, plane);
    return r;
}

void expectMatrixNear(const mat4& got, const mat4& want, const char* what) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(got[c][r], want[c][r], 1e-4f) << what << " row " << r << " column " << c;
}

TEST(WaterReflection, OneRenderMirrorsTheViewIntoTheMaterial) {
    WaterWorld w;
    w.camera->aspect = 0;  // follows the 480 × 800 screen
    Object& sea = w.water("Sea", {0, 0, 10});
    auto& reflection = sea.addComponent<RenderReflection>();
    reflection.renderLayers = LayerMask::all();
    w.frame();

    Camera* cam = reflection.renderCamera();
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(reflection.texture(), nullptr);
    EXPECT_EQ(cam->object().name(), "RenderCamera" + std::to_string(reflection.instanceId()));
    EXPECT_EQ(cam->object().hideFlags(), HideFlags::HiddenNotSaved);
    EXPECT_FALSE(cam->enabled()) << "it renders only on request";
    EXPECT_NE(cam->object().getComponent<Skybox>(), nullptr);
    EXPECT_NE(cam->object().getComponent<FlareLayer>(), nullptr);
    EXPECT_EQ(reflection.texture()->width(), 512);
    EXPECT_TRUE(reflection.texture()->isPowerOfTwo());
    EXPECT_EQ(reflection.texture()->depthBits(), 16);
    EXPECT_EQ(reflection.texture()->renderCount(), 1u);
    EXPECT_EQ(cam->targetTexture, reflection.texture());
    EXPECT_FALSE(cam->cullingMask.contains(Layers::kWater));
    EXPECT_TRUE(cam->cullingMask.contains(Layers::kDefault));
    EXPECT_FALSE(cam->invertCulling) << "restored after the render";
    // The ratio in force, not the field that follows the screen.
    EXPECT_FLOAT_EQ(cam->aspect, 0.6f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 50);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 200);

    const TextureRef* shown = materialOf(sea)->textureProperty("_ReflectionTex");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->target, reflection.texture());

    // The view mirrored in y = 0, the pose back at the main camera's position afterwards.
    expectMatrixNear(cam->worldToCameraMatrix(),
                     w.camera->worldToCameraMatrix() * mirrorOf({0, 1, 0, 0}), "view");
    const vec3 kp = w.camera->transform().position();
    EXPECT_NEAR(glm::distance(cam->transform().position(), kp), 0, 1e-4f);
    const vec3 e = cam->transform().eulerAngles();
    EXPECT_NEAR(std::fmod(e.x + 45 + 360, 360.0f), 0, 1e-2f) << "pitch reversed";
    // Only what stands above the water is drawn.
    EXPECT_TRUE(keeps(*cam, {0, 2, 10}));
    EXPECT_FALSE(keeps(*cam, {0, -2, 10}));
}

TEST(WaterReflection, ViewerBelowTheSurfaceAndOnIt) {
    // With an offset of 0.5 the mirror plane tells which normal was used: y = 0.5 for the up
    // axis, y = −0.5 for the reversed one.
    struct Case {
        float viewerY;
        bool doubleSided;
        float mirrorY;
    };
    // 0.5 is exactly on the moved plane.
    for (const Case c : {Case{-6, true, -0.5f}, Case{-6, false, 0.5f}, Case{0.5f, true, 0.5f},
                         Case{6, true, 0.5f}}) {
        WaterWorld w;
        w.camera->transform().setPosition({0, c.viewerY, -10});
        // Looking up from below, level from the surface itself, down from above.
        const float pitch = c.viewerY < 0 ? -30.0f : c.viewerY > 1 ? 30.0f : 0.0f;
        w.camera->transform().setEulerAngles({pitch, 0, 0});
        Object& sea = w.water("Sea", {0, 0, 10});
        auto& reflection = sea.addComponent<RenderReflection>();
        reflection.doubleSided = c.doubleSided;
        reflection.clipPlaneOffset = 0.5f;
        w.frame();
        Camera* cam = reflection.renderCamera();
        ASSERT_NE(cam, nullptr) << c.viewerY;
        const std::string what = "viewer at " + std::to_string(c.viewerY) +
                                 (c.doubleSided ? ", double-sided" : ", one-sided");
        expectMatrixNear(cam->worldToCameraMatrix(),
                         w.camera->worldToCameraMatrix() * mirrorOf({0, 1, 0, -c.mirrorY}),
                         what.c_str());
        // The mirror keeps the viewer's own side. A one-sided surface seen from below, and a
        // viewer in the plane itself, have no meaningful picture, and none is asked of them.
        if ((c.viewerY < 0 && !c.doubleSided) || c.viewerY == 0.5f) continue;
        const bool below = c.viewerY < 0;
        EXPECT_EQ(keeps(*cam, {0, -2, 10}), below) << what;
        EXPECT_EQ(keeps(*cam, {0, 2, 10}), !below) << what;
    }
}

TEST(WaterReflection, AnOffsetMovesTheMirrorAndTheClipPlane) {
    WaterWorld w;
    Object& sea = w.water("Sea", {0, 0, 10});
    auto& reflection = sea.addComponent<RenderReflection>();
    reflection.clipPlaneOffset = 0.5f;
    w.frame();
    Camera* cam = reflection.renderCamera();
    ASSERT_NE(cam, nullptr);
    // The mirror is y = 0.5 now.
    expectMatrixNear(cam->worldToCameraMatrix(),
                     w.camera->worldToCameraMatrix() * mirrorOf({0, 1, 0, -0.5f}), "view");
    EXPECT_TRUE(keeps(*cam, {0, 0.6f, 10}));
    EXPECT_FALSE(keeps(*cam, {0, 0.4f, 10}));
}

TEST(WaterRefraction, EveryRenderStartsFromTheMainCamerasProjection) {
    WaterWorld w;
    Object& sea = w.water("Sea", {0, 0, 10});
    auto& refraction = sea.addComponent<RenderRefraction>();
    w.frame();
    Camera* cam = refraction.renderCamera();
    ASSERT_NE(cam, nullptr);
    const mat4 first = cam->projectionMatrix();
    expectMatrixNear(cam->worldToCameraMatrix(), w.camera->worldToCameraMatrix(), "view");
    // Only what lies under the water is drawn, and its depth goes into the picture's alpha.
    EXPECT_TRUE(keeps(*cam, {0, -2, 10}));
    EXPECT_FALSE(keeps(*cam, {0, 2, 10}));
    EXPECT_EQ(cam->alphaDepthPlane, vec4(0, 1, 0, 0));
    EXPECT_GT(cam->alphaDepthRange, 0);
    EXPECT_EQ(materialOf(sea)->textureProperty("_RefractionTex")->target, refraction.texture());

    // The same view again gives the same projection: the previous render's clip plane is not
    // folded into the next one.
    for (int i = 0; i < 3; ++i) w.frame();
    EXPECT_EQ(refraction.texture()->renderCount(), 4u);
    expectMatrixNear(cam->projectionMatrix(), first, "projection after four renders");
}

TEST(WaterGuards, AWaterSeenInAnothersMirrorKeepsItsPicture) {
    WaterWorld w;
    // The sea on the water layer; above it a pool on the default layer, which the sea's mirror
    // camera therefore sees (and draws from inside the sea's render).
    Object& sea = w.water("Sea", {0, 0, 10});
    auto& seaMirror = sea.addComponent<RenderReflection>();
    Object& pool = w.water("Pool", {0, 2, 8}, Layers::kDefault);
    pool.transform().setLocalScale({0.5f, 1, 0.5f});
    auto& poolMirror = pool.addComponent<RenderReflection>();
    auto& poolRefraction = pool.addComponent<RenderRefraction>();
    // The pool's own cameras see nothing, so that only the sea's render meets the pool.
    poolMirror.renderLayers = poolRefraction.renderLayers = LayerMask{1u << 1};

    for (int frame = 1; frame <= 3; ++frame) {
        w.frame();
        ASSERT_NE(poolMirror.texture(), nullptr);
        // Once a frame each, from the main camera: the pool met inside the sea's reflection
        // rendered nothing then.
        EXPECT_EQ(seaMirror.texture()->renderCount(), uint64_t(frame));
        EXPECT_EQ(poolMirror.texture()->renderCount(), uint64_t(frame));
        EXPECT_EQ(poolMirror.renderCamera()->renderRequests(), uint64_t(frame));
        // The refraction has its own guard: it renders inside the sea's reflection too.
        EXPECT_EQ(poolRefraction.texture()->renderCount(), uint64_t(2 * frame));
        EXPECT_EQ(materialOf(pool)->textureProperty("_ReflectionTex")->target,
                  poolMirror.texture());
        EXPECT_FALSE(RenderReflection::isLocked());
        EXPECT_FALSE(RenderRefraction::isLocked());
    }
}

TEST(WaterSurfaces, TwoOfOneMaterialAtDifferentHeightsEachShowTheirOwnPictures) {
    WaterWorld w;
    // A stream and a reservoir held up above it, both in view, both naming one material.
    Object& stream = w.water("Stream", {0, 0, 10});
    Object& lake = w.water("Lake", {0, 2.5f, 14});
    lake.getComponent<MeshRenderer>()->material = stream.getComponent<MeshRenderer>()->material;
    const Material* shared = stream.getComponent<MeshRenderer>()->sharedMaterial();
    Object* both[] = {&stream, &lake};
    for (Object* o : both) {
        o->addComponent<RenderReflection>();
        o->addComponent<RenderRefraction>();
    }
    for (int frame = 0; frame < 2; ++frame) w.frame();

    for (Object* o : both) {
        const Material* m = materialOf(*o);
        ASSERT_NE(m, shared) << o->name() << " draws with its own copy";
        const auto& mirror = o->getComponent<RenderReflection>()->texture();
        const auto& under = o->getComponent<RenderRefraction>()->texture();
        ASSERT_NE(mirror, nullptr) << o->name();
        EXPECT_EQ(m->textureProperty("_ReflectionTex")->target, mirror) << o->name();
        EXPECT_EQ(m->textureProperty("_RefractionTex")->target, under) << o->name();
    }
    EXPECT_NE(materialOf(stream)->textureProperty("_ReflectionTex")->target,
              materialOf(lake)->textureProperty("_ReflectionTex")->target);
    EXPECT_EQ(shared->textureProperty("_ReflectionTex"), nullptr) << "the shared one untouched";

    // Out of view, each copy lets its pictures go.
    w.camera->transform().setEulerAngles({-60, 0, 0});
    w.frame();
    for (Object* o : both) EXPECT_TRUE(materialOf(*o)->textureProperty("_ReflectionTex")->empty());
}

TEST(WaterSurfaces, PicturesDrawOnlyThePartOfTheViewTheSurfaceCovers) {
    WaterWorld w;
    // A river across the view, 4 deep, and a rock under the water well below it on the screen.
    Object& river = w.water("River", {0, 0, 10});
    river.transform().setLocalScale({4, 1, 0.4f});
    auto& mirror = river.addComponent<RenderReflection>();
    auto& under = river.addComponent<RenderRefraction>();
    Object& rock = w.world.createObject("Rock");
    rock.transform().setPosition({0, -1, 1});
    rock.addComponent<MeshRenderer>().model = "#box";
    w.frame();

    for (RenderToTexture* picture :
         {static_cast<RenderToTexture*>(&mirror), static_cast<RenderToTexture*>(&under)}) {
        const Camera* cam = picture->renderCamera();
        ASSERT_NE(cam, nullptr);
        const Rect part = cam->drawRect;
        EXPECT_EQ(part.x, 0);
        EXPECT_EQ(part.width, 1) << "the river crosses the whole view";
        EXPECT_LT(part.height, 0.5f) << "and a band of it";
        EXPECT_TRUE(part.contains({0.5f, w.camera->worldToViewportPoint({0, 0, 10}).y}));
    }
    // The rock lies in the refraction's view, outside the band: the cull leaves it out.
    EXPECT_LT(w.camera->worldToViewportPoint(rock.transform().position()).y,
              under.renderCamera()->drawRect.y);
    auto culls = [&](Camera& cam) {
        std::vector<MeshRenderer*> seen;
        w.world.system<Visibility>()->cullFor(cam, seen);
        for (MeshRenderer* r : seen)
            if (&r->object() == &rock) return true;
        return false;
    };
    Camera& cam = *under.renderCamera();
    EXPECT_FALSE(culls(cam));
    cam.drawRect = Rect{0, 0, 1, 1};
    EXPECT_TRUE(culls(cam)) << "the whole view takes it";
}

TEST(WaterGuards, NoCurrentCameraOrNoRenderTexturesRendersNothing) {
    WaterWorld w;
    Object& sea = w.water("Sea", {0, 0, 10});
    auto& reflection = sea.addComponent<RenderReflection>();
    auto& refraction = sea.addComponent<RenderRefraction>();
    // Called outside any render: no camera is being drawn.
    reflection.onBeforeRender(*w.camera);
    refraction.onBeforeRender(*w.camera);
    EXPECT_EQ(reflection.renderCamera(), nullptr);
    EXPECT_EQ(refraction.texture(), nullptr);
    EXPECT_FALSE(RenderReflection::isLocked()) << "the guard is released";
    // The next render tries again.
    w.frame();
    EXPECT_NE(reflection.texture(), nullptr);
    EXPECT_NE(refraction.texture(), nullptr);

    // A host that cannot render into textures gets no pictures at all.
    struct NoTextures : HostServices {
        void openUrl(const std::string&) override {}
        int screenWidth() const override { return 480; }
        int screenHeight() const override { return 800; }
    } screen;
    WaterWorld bare;
    bare.world.setHost(&screen);
    auto& none = bare.water("Sea", {0, 0, 10}).addComponent<RenderReflection>();
    bare.world.beginFrame(1.0f / 60);
    bare.world.system<Visibility>()->runBeforeRenderHooks();
    bare.world.endFrame();
    EXPECT_EQ(none.texture(), nullptr);
    bare.world.setHost(bare.host.get());
}

TEST(WaterVisibility, PicturesComeAndGoWithTheView) {
    WaterWorld w;
    Object& sea = w.water("Sea", {0, 0, 10});
    auto& reflection = sea.addComponent<RenderReflection>();
    auto& refraction = sea.addComponent<RenderRefraction>();
    w.frame();
    ASSERT_NE(reflection.texture(), nullptr);
    Ref<Object> firstCamera(&reflection.renderCamera()->object());
    // A new size waits for the next switch-off.
    reflection.textureSize = 256;
    w.frame();
    EXPECT_EQ(reflection.texture()->width(), 512);

    // The camera turns away: both switch off and drop their textures and cameras at once.
    w.camera->transform().setEulerAngles({-60, 0, 0});
    w.frame();
    EXPECT_FALSE(reflection.enabled());
    EXPECT_FALSE(refraction.enabled());
    EXPECT_EQ(reflection.texture(), nullptr);
    EXPECT_EQ(refraction.renderCamera(), nullptr);
    EXPECT_EQ(firstCamera.get(), nullptr) << "the camera's object is removed";
    EXPECT_TRUE(materialOf(sea)->textureProperty("_ReflectionTex")->empty());
    // Out of view nothing is rendered, however many frames pass.
    for (int i = 0; i < 3; ++i) w.frame();
    EXPECT_EQ(reflection.texture(), nullptr);

    // Back in view: on again, new pictures at the new size.
    w.camera->transform().setEulerAngles({45, 0, 0});
    w.frame();
    EXPECT_TRUE(reflection.enabled());
    ASSERT_NE(reflection.texture(), nullptr);
    EXPECT_EQ(reflection.texture()->width(), 256);
    EXPECT_NE(refraction.texture(), nullptr);
}

TEST(WaterSpecularLight, TheSunsDirectionReachesTheMaterial) {
    WaterWorld w;
    Object& sea = w.water("Sea", {0, 0, 10});
    auto& specular = sea.addComponent<WaterSpecular>();
    Object& sun = w.world.createObject("Sun");
    sun.transform().setEulerAngles({40, 30, 0});
    sun.addComponent<Light>();
    w.frame();
    EXPECT_FALSE(materialOf(sea)->hasVector("_LightDir")) << "no light set: nothing written";
    specular.directionalLight = Ref<Object>(&sun);
    w.frame();
    const vec4 dir = materialOf(sea)->vector("_LightDir");
    const vec3 forward = sun.transform().forward();
    EXPECT_EQ(dir, vec4(forward, 0));
}

}  // namespace
}  // namespace tf
