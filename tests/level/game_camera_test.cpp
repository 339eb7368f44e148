#include "level/game_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game_types.h"
#include "hosts/headless/headless_host.h"
#include "menus/fonts_size_management.h"
#include "platform/data/assets.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "support/frame_stepper.h"

using namespace tf;

namespace {

const float kTan30 = std::tan(glm::radians(30.0f));

// A world with a screen of the given size and one fixture scene loaded as scene `index`.
struct CameraScene : test::FrameStepper {
    World world;
    std::unique_ptr<HeadlessHost> host;
    GameCamera* game = nullptr;
    Camera* camera = nullptr;

    CameraScene(const std::string& fixture, int index, int width = 480, int height = 800)
        : FrameStepper(world) {
        registerEngineComponents();
        registerGameComponents();
        std::string error;
        EXPECT_TRUE(layers().load((assetsRoot() / "layers.json").string(), error)) << error;
        world.log().setQuiet(true);
        installEngineSystems(world);
        world.events().setRecording(true);
        host = std::make_unique<HeadlessHost>(world, width, height);
        loaded = loadScene(world, std::string(TF_FIXTURES) + "/" + fixture, index, error);
        EXPECT_TRUE(loaded) << error;
        game = world.findComponent<GameCamera>();
        camera = world.findComponent<Camera>();
    }
    bool loaded = false;

    vec3 cameraPosition() const { return game->transform().position(); }
    Object& bound(const char* name) const { return *game->object().findChild(name); }
};

}  // namespace

// The view keeps its width across: a screen as tall for its width as the reference keeps the
// authored field of view, a taller one widens it in proportion; a host without a screen size
// or an absurd one never leaves the view flat or inside out.
TEST(GameCameraFieldOfView, FitsTheScreenOnce) {
    struct Case {
        int w, h;
        float fov;
    };
    for (Case c :
         {Case{480, 800, 60}, Case{1080, 1800, 60}, Case{1080, 2160, 72}, Case{0, 0, 60},
          Case{1080, 0, 60}, Case{0, 2160, 60}, Case{100, 100000, 150}, Case{100000, 100, 1}}) {
        CameraScene s("camera_bounds.json", 1, c.w, c.h);
        ASSERT_TRUE(s.loaded);
        EXPECT_NEAR(s.camera->fieldOfView, c.fov, 1e-3f) << c.w << "x" << c.h;
        EXPECT_EQ(s.camera->rect, (Rect{0, 0, 1, 1}));
        s.frames(3);
        EXPECT_NEAR(s.camera->fieldOfView, c.fov, 1e-3f) << "refitted later " << c.w;
    }
}

TEST(GameCameraFieldOfView, ReferenceWithoutSizeKeepsTheView) {
    struct Case {
        float targetWidth, targetHeight, fov;
    };
    for (Case c : {Case{480, 0, 60}, Case{0, 800, 60}, Case{-480, 800, 60}, Case{NAN, 800, 60},
                   Case{360, 800, 45}}) {
        EXPECT_NEAR(GameCamera::fittedFieldOfView(60, c.targetWidth, c.targetHeight, 480, 800),
                    c.fov, 1e-4f)
            << c.targetWidth << "x" << c.targetHeight;
    }
}

// A camera looking straight down from y 20 with a 60° view on a 480×800 screen: at depth D
// the view reaches D·tan 30° ahead and behind and 0.6 of that to each side. The start marker
// at y 37 gives the depth 17 of the aircraft's plane, so the camera ends 17·tan 30° behind
// the start marker's z.
TEST(GameCameraBounds, AircraftAndGroundLevelsFenceTheView) {
    struct Case {
        int level;
        float sideDepth, margin;
        bool bottomPlaced;
    };
    for (Case c : {Case{5, 17, 1.6f, true}, Case{6, 20, 0.7f, false}}) {
        CameraScene s("camera_bounds.json", c.level);
        ASSERT_TRUE(s.loaded);
        const vec3 cam = s.cameraPosition();
        EXPECT_NEAR(cam.x, 0, 1e-4f);
        EXPECT_NEAR(cam.y, 20, 1e-4f);
        EXPECT_NEAR(cam.z, -17 * kTan30, 1e-3f) << "level " << c.level;

        const float halfLength = 20 * kTan30;
        const vec3 top = s.bound("TopBound").transform().position();
        EXPECT_NEAR(top.z, cam.z + halfLength + 1.7f, 1e-3f) << "level " << c.level;
        EXPECT_NEAR(top.x, 0.5f, 1e-4f);
        EXPECT_NEAR(top.y, 3, 1e-4f);

        const float halfWidth = c.sideDepth * kTan30 * 0.6f;
        const vec3 left = s.bound("LeftBound").transform().position();
        const vec3 right = s.bound("RightBound").transform().position();
        EXPECT_NEAR(left.x, -halfWidth - c.margin, 1e-3f) << "level " << c.level;
        EXPECT_NEAR(right.x, halfWidth + c.margin, 1e-3f) << "level " << c.level;
        EXPECT_NEAR(left.z, cam.z + 1, 1e-4f);
        EXPECT_NEAR(right.y, 3, 1e-4f);

        Object& bottom = s.bound("BottomBound");
        if (c.bottomPlaced) {
            EXPECT_NEAR(bottom.transform().position().z, cam.z - halfLength - 1.7f, 1e-3f);
            EXPECT_NEAR(bottom.transform().position().x, 0.5f, 1e-4f);
        } else {
            // Left where the scene put it under the camera.
            const vec3 local = bottom.transform().localPosition();
            EXPECT_NEAR(local.x, 0.5f, 1e-5f);
            EXPECT_NEAR(local.y, -4, 1e-5f);
            EXPECT_NEAR(local.z, 17, 1e-5f);
        }
        // Only direct children are bounds: an object of the same name further down stays put.
        const vec3 nested =
            s.bound("RightBound").findChild("TopBound")->transform().localPosition();
        EXPECT_EQ(nested, vec3(0));
    }
}

// A camera tilted 50° down. The start marker follows the scene rule (its y is the camera's
// plus the depth of the aircraft's plane y = 3 at the lower edge), so the lower bound without
// a point is the lower edge where the aircraft flies; with a point, only its depth counts.
TEST(GameCameraLowerBound, DependsOnlyOnTheDepthOfThePoint) {
    CameraScene s("camera_tilted.json", 1);
    ASSERT_TRUE(s.loaded);
    const Transform& t = s.game->transform();
    const vec3 cam = t.position();
    const float pitch = glm::radians(50.0f);
    // Along the lower edge, one unit of depth advances z by cos 50° − tan 30°·sin 50°.
    const float zPerDepth = std::cos(pitch) - kTan30 * std::sin(pitch);

    struct Case {
        float depth, right, up;
    };
    for (Case c : {Case{10, 0, 0}, Case{10, 7, -3}, Case{10, -4, 5}, Case{25, 0, 0},
                   Case{25, 12, 9}, Case{-5, 2, 2}}) {
        const vec3 p = cam + t.forward() * c.depth + t.right() * c.right + t.up() * c.up;
        EXPECT_NEAR(s.game->getLowerBound(p), cam.z + c.depth * zPerDepth, 1e-3f)
            << c.depth << " " << c.right << " " << c.up;
    }

    const vec3 edge = s.camera->viewportToWorldPoint(
        {0.3f, 0, (20 - 3) / (std::sin(pitch) + kTan30 * std::cos(pitch))});
    EXPECT_NEAR(edge.y, 3, 1e-3f);
    EXPECT_NEAR(s.game->getLowerBound(), s.game->getLowerBound(edge), 0.1f);
    EXPECT_GT(s.game->getUpperBound(), s.game->getLowerBound());
}

// The scroll: nothing moves before Move(), then the camera advances speed × step world units
// per second until the top edge of the view at the end marker's depth reaches the marker, and
// there it stays, even with the vehicle pressing against the top bound.
TEST(GameCameraScroll, StartsOnMoveAndStopsAtTheEndForGood) {
    CameraScene s("camera_scroll.json", 1);
    ASSERT_TRUE(s.loaded);
    const float startZ = s.cameraPosition().z;
    s.frames(60);
    EXPECT_EQ(s.cameraPosition().z, startZ);
    EXPECT_EQ(s.game->object().getComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(s.world.events().recorded("camera started").empty());
    EXPECT_FALSE(s.game->scrolling());

    s.game->Move();
    s.game->Move();
    ASSERT_EQ(s.game->object().getComponents<Rigidbody>().size(), 1u);
    const Rigidbody& body = *s.game->object().getComponent<Rigidbody>();
    EXPECT_FALSE(body.useGravity);
    EXPECT_TRUE(body.interpolate);
    EXPECT_TRUE(body.freezeRotation);
    EXPECT_EQ(body.mass, 1'000'000);
    EXPECT_EQ(s.world.events().recorded("camera started").size(), 1u);

    s.frames(60);  // 50 fixed steps at 150 × 0.02 = 3 units per second
    EXPECT_NEAR(s.cameraPosition().z - startZ, 3, 0.07f);
    EXPECT_NEAR(body.velocity().z, 3, 1e-4f);
    EXPECT_TRUE(s.game->scrolling());

    // The end marker lies on the ground: the top edge at depth 20 is 20·tan 30° ahead.
    const float stopZ = 30 - 20 * kTan30;
    s.frames(600);
    ASSERT_EQ(s.world.events().recorded("camera stopped").size(), 1u);
    const float stoppedAt = s.cameraPosition().z;
    EXPECT_GE(stoppedAt, stopZ - 1e-3f);
    EXPECT_LT(stoppedAt, stopZ + 0.06f + 1e-3f);
    EXPECT_EQ(body.velocity(), vec3(0));
    EXPECT_FALSE(s.game->scrolling());

    Object* vehicle = s.world.find("Vehicle");
    ASSERT_TRUE(vehicle);
    auto* push = vehicle->getComponent<Rigidbody>();
    const float topZ = s.bound("TopBound").transform().position().z;
    vehicle->transform().setPosition({0, 3, topZ - 3});
    for (int i = 0; i < 180; ++i) {
        push->setVelocity({0, 0, 10});
        s.frames(1);
    }
    // The heavy body took the contact: the vehicle was held back by the top bound.
    EXPECT_LT(vehicle->transform().position().z, topZ);
    EXPECT_GT(vehicle->transform().position().z, topZ - 1.1f);
    EXPECT_NEAR(s.cameraPosition().z, stoppedAt, 1e-3f);
    EXPECT_EQ(s.world.events().recorded("camera stopped").size(), 1u);
}

// The level's texts are restyled once when the level starts, and only then.
TEST(GameCameraRestyle, RaisesTheSceneChangeOnceAtTheFirstFrame) {
    CameraScene s("camera_scroll.json", 1);
    ASSERT_TRUE(s.loaded);
    int raised = 0;
    fontsSizeManagement::onSceneChange.add(*s.camera, [&] { ++raised; });
    s.frames(1);
    EXPECT_EQ(raised, 1);
    s.game->Move();
    s.frames(30);
    EXPECT_EQ(raised, 1);
    fontsSizeManagement::onSceneChange.remove(*s.camera);
}

// Every level's start marker follows the scene rule: on the reference screen, the lower bound
// without a point is the lower edge of the view on the vehicle's plane.
TEST(GameCameraLevels, StartMarkerPutsTheLowerBoundOnTheVehiclesPlane) {
    int levels = 0;
    for (int level = 1; level <= 15; ++level) {
        const std::string file = scenePath(level);
        if (file.empty()) continue;
        ++levels;
        registerEngineComponents();
        registerGameComponents();
        std::string error;
        ASSERT_TRUE(layers().load((assetsRoot() / "layers.json").string(), error)) << error;
        World world;
        world.log().setQuiet(true);
        installEngineSystems(world);
        HeadlessHost host(world, 480, 800);
        ASSERT_TRUE(loadScene(world, file, level, error)) << error;
        auto* game = world.findComponent<GameCamera>();
        auto* camera = world.findComponent<Camera>();
        ASSERT_TRUE(game && camera) << file;
        const Object* player = world.findWithTag("Player");
        const float plane = player ? player->transform().position().y : (level <= 5 ? 3.f : 0.f);
        // The lower edge's ray through the middle of the screen, cut by the vehicle's plane.
        const Ray ray = camera->viewportPointToRay({0.5f, 0});
        ASSERT_LT(ray.direction.y, 0) << file << ": the lower edge never meets the ground";
        const vec3 p = ray.origin + ray.direction * ((plane - ray.origin.y) / ray.direction.y);
        EXPECT_NEAR(game->getLowerBound(), game->getLowerBound(p), 0.1f) << file;
    }
    if (levels == 0) GTEST_SKIP() << "no level scenes yet";
}
