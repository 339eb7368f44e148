/*
 * Checks the camera's conversions between world, viewport and screen space, its matrices, its
 * aspect ratio and the view frustum. Every test but the last builds its own RenderWorld and
 * changes the camera that topDownCamera() returns, so no state passes between tests. Hand-worked
 * numbers rest on an eye at (0, 10, 0) looking down -y, with +z up on the screen. Where a tilted
 * pose makes such numbers awkward, a round trip or a second route to the same answer stands in.
 * The last test needs no camera and feeds matrices straight to Frustum.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <vector>

#include "platform/render/frustum.h"
#include "render_test_world.h"

namespace tf {
namespace {

using test::RenderWorld;

// The tolerance is absolute and applies to each component, so callers working at large depths have
// to widen it themselves.
void expectNear(vec3 got, vec3 want, const std::string& what, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps) << what;
    EXPECT_NEAR(got.y, want.y, eps) << what;
    EXPECT_NEAR(got.z, want.z, eps) << what;
}

// 10 units above the ground, 60° vertical, 480×800: the ground's half-height in view is
// 10·tan 30° and its half-width that times the aspect 0.6.
const float kHalfHeight = 10 * std::tan(glm::radians(30.0f));
// In numbers, about 5.77 and 3.46 units at depth 10.
const float kHalfWidth = kHalfHeight * 0.6f;

TEST(CameraViewport, EdgesOfTheViewOnTheGround) {
    RenderWorld rw;
    Camera& cam = rw.topDownCamera();
    struct Case {
        vec3 viewport;
        vec3 world;
        const char* what;
    };
    // The offset from the axis is (2u - 1) · half-width · depth / 10, and likewise for v. At depth
    // 5 the corner (0, 0) is therefore half as far out as on the ground; at depth -10 the factor
    // turns negative and the same corner lands at +x, +z, 20 units up.
    for (auto c : {
             Case{{0.5f, 0.5f, 10}, {0, 0, 0}, "centre"},
             Case{{0.5f, 0, 10}, {0, 0, -kHalfHeight}, "lower edge is towards -z"},
             Case{{0.5f, 1, 10}, {0, 0, kHalfHeight}, "upper edge is towards +z"},
             Case{{0, 0.5f, 10}, {-kHalfWidth, 0, 0}, "left edge"},
             Case{{1, 0.5f, 10}, {kHalfWidth, 0, 0}, "right edge"},
             Case{{0, 0, 5}, {-kHalfWidth / 2, 5, -kHalfHeight / 2}, "half depth, half way"},
             Case{{0.5f, 0.5f, -5}, {0, 15, 0}, "negative depth is behind the camera"},
             Case{{0, 0, -10}, {kHalfWidth, 20, kHalfHeight}, "behind: the line goes on through"},
         }) {
        // Each row is checked both ways against fixed numbers, so two errors that cancel out in a
        // round trip still show.
        expectNear(cam.viewportToWorldPoint(c.viewport), c.world, c.what);
        expectNear(cam.worldToViewportPoint(c.world), c.viewport, c.what);
    }
}

TEST(CameraViewport, DepthIsAlongTheViewingAxisNotTheDistance) {
    RenderWorld rw;
    Camera& cam = rw.topDownCamera();
    // Both points lie on the ground, 10 below the camera, one far off the axis.
    EXPECT_NEAR(cam.worldToViewportPoint({0, 0, 0}).z, 10, 1e-4f);
    // The straight distance here is √(9 + 100 + 16) ≈ 11.2, yet the depth stays 10.
    EXPECT_NEAR(cam.worldToViewportPoint({3, 0, 4}).z, 10, 1e-4f);
    EXPECT_NEAR(cam.worldToViewportPoint({0, 12, 0}).z, -2, 1e-4f);
}

TEST(CameraViewport, TiltedCameraRoundTrips) {
    RenderWorld rw;
    Camera& cam = rw.topDownCamera(14, 48);
    cam.transform().setPosition({2, 14, -30});
    cam.transform().setEulerAngles({62, 8, 3});
    cam.rect = {0.1f, 0.2f, 0.7f, 0.6f};
    // The values of u and v reach the edges, and u goes past them, while d includes a point behind
    // the eye. Depth 0 is left out: in perspective every viewport point at that depth falls on the
    // eye, so there is no way back.
    for (float u : {-0.5f, 0.0f, 0.3f, 1.0f, 1.7f})
        for (float v : {0.0f, 0.6f, 1.0f})
            for (float d : {-8.0f, 0.5f, 14.0f, 300.0f}) {
                const vec3 vp{u, v, d};
                const vec3 back = cam.worldToViewportPoint(cam.viewportToWorldPoint(vp));
                // Float error grows with depth, so the tolerance does too: 0.002 up to depth 1,
                // 0.6 at depth 300.
                expectNear(back, vp, "viewport round trip", 2e-3f * std::max(1.0f, std::abs(d)));
                const vec3 sp = cam.viewportToScreenPoint(vp);
                expectNear(cam.worldToScreenPoint(cam.screenToWorldPoint(sp)), sp,
                           "screen round trip", 0.05f * std::max(1.0f, std::abs(d)));
            }
}

TEST(CameraScreen, PixelsFromTheBottomLeftOfTheCamerasRectangle) {
    RenderWorld rw;
    Camera& cam = rw.topDownCamera();
    const vec3 lowerLeft = cam.viewportToWorldPoint({0, 0, 10});
    expectNear(cam.worldToScreenPoint(lowerLeft), {0, 0, 10}, "lower left");
    expectNear(cam.worldToScreenPoint(cam.viewportToWorldPoint({1, 1, 10})), {480, 800, 10},
               "upper right");

    // On the 480-pixel screen the rectangle starts at 0.25 · 480 = 120 and is 240 wide, ending at
    // 360. Depth passes through unscaled.
    cam.rect = {0.25f, 0, 0.5f, 1};
    EXPECT_FLOAT_EQ(cam.aspectRatio(), 240.0f / 800.0f);
    expectNear(cam.viewportToScreenPoint({0, 0, 1}), {120, 0, 1}, "rectangle's left edge");
    expectNear(cam.viewportToScreenPoint({1, 1, 1}), {360, 800, 1}, "rectangle's right edge");
    EXPECT_EQ(cam.pixelWidth(), 240);
}

TEST(CameraScreen, RayStartsOnTheNearPlaneAndRunsThroughThePoint) {
    RenderWorld rw;
    Camera& cam = rw.topDownCamera();
    const Ray centre = cam.screenPointToRay({240, 400});
    expectNear(centre.origin, {0, 10 - cam.nearClipPlane, 0}, "origin");
    expectNear(centre.direction, {0, -1, 0}, "straight down");

    const Ray corner = cam.screenPointToRay({480, 0});
    // Where the ray meets the ground is the viewport point (1, 0) at depth 10.
    const float t = corner.origin.y / -corner.direction.y;
    // The direction's y is negative, so t comes out positive and at(t) has y = 0.
    expectNear(corner.at(t), {kHalfWidth, 0, -kHalfHeight}, "lower right corner");
    EXPECT_NEAR(glm::length(corner.direction), 1, 1e-5f);
}

// Rays asked for several points at once are the rays asked for one by one, to the bit: for a
// tilted, moved camera drawing into part of the screen, with points on, inside and off it.
TEST(CameraScreen, RaysForSeveralPointsAreEachPointsRay) {
    RenderWorld rw;
    Camera& cam = rw.topDownCamera();
    cam.transform().setPosition({3, 12, -40});
    cam.transform().setEulerAngles({62, 5, 0});
    cam.rect = {0.1f, 0.2f, 0.7f, 0.6f};
    // The rectangle covers x 48 to 384 and y 160 to 640, so the first point lies inside it, the
    // next two are screen corners outside it, the fourth is off the screen and the last is below
    // the rectangle.
    const std::vector<vec2> points{{240, 400}, {0, 0}, {480, 800}, {-50, 900}, {123.4f, 5.6f}};
    std::vector<Ray> rays(points.size());
    cam.screenPointsToRays(points, rays);
    for (size_t i = 0; i < points.size(); ++i) {
        const Ray one = cam.screenPointToRay(points[i]);
        // Comparing bytes also tells 0 from -0, which == would not. It relies on Ray having no
        // padding.
        EXPECT_EQ(std::memcmp(&rays[i], &one, sizeof(Ray)), 0) << "point " << i;
    }
}

TEST(CameraMatrices, ViewLooksDownMinusZAndProjectionIsOpenGLClipSpace) {
    RenderWorld rw;
    Camera& cam = rw.topDownCamera();
    cam.nearClipPlane = 1;
    cam.farClipPlane = 50;
    const mat4 v = cam.worldToCameraMatrix();
    expectNear(vec3(v * vec4(0, 10, 0, 1)), {0, 0, 0}, "the eye is the origin");
    expectNear(vec3(v * vec4(0, 0, 0, 1)), {0, 0, -10}, "what lies ahead is at -z");
    expectNear(vec3(v * vec4(1, 10, 0, 1)), {1, 0, 0}, "world +x is screen right");
    expectNear(vec3(v * vec4(0, 10, 1, 1)), {0, 1, 0}, "world +z is screen up here");

    auto ndcZ = [&](float depth) {
        const vec4 c = cam.viewProjection() * vec4(0, 10 - depth, 0, 1);
        return c.z / c.w;
    };
    // With near 1 and far 50, the depth after the divide is 51/49 - 100/(49d): -1 at d = 1 and 1
    // at d = 50.
    EXPECT_NEAR(ndcZ(1), -1, 1e-4f);
    EXPECT_NEAR(ndcZ(50), 1, 1e-4f);
}

TEST(CameraMatrices, ExplicitMatricesStayUntilReset) {
    RenderWorld rw;
    Camera& cam = rw.topDownCamera();
    const mat4 view = cam.worldToCameraMatrix();
    const mat4 proj = cam.projectionMatrix();
    // Setting the very matrices already in force changes nothing yet; only the new pose and lens
    // below could make them differ.
    cam.setWorldToCameraMatrix(view);
    cam.setProjectionMatrix(proj);

    cam.transform().setPosition({5, 3, 9});
    cam.transform().setEulerAngles({10, 20, 0});
    cam.fieldOfView = 20;
    cam.orthographic = true;
    EXPECT_EQ(cam.worldToCameraMatrix(), view);
    EXPECT_EQ(cam.projectionMatrix(), proj);
    // Conversions follow the matrices in force, not the pose.
    expectNear(cam.viewportToWorldPoint({0.5f, 0, 10}), {0, 0, -kHalfHeight}, "explicit");

    cam.resetWorldToCameraMatrix();
    cam.resetProjectionMatrix();
    // A reset takes up the pose and settings as they are now, not those from before the matrices
    // were set.
    EXPECT_NE(cam.worldToCameraMatrix(), view);
    EXPECT_NE(cam.projectionMatrix(), proj);
    EXPECT_EQ(cam.projectionMatrix(), cam.settingsProjection());
}

TEST(CameraMatrices, OrthographicViewSpansTwiceItsSize) {
    RenderWorld rw;
    Camera& cam = rw.topDownCamera();
    cam.orthographic = true;
    cam.orthographicSize = 4;
    // orthographicSize is half the height, so the view is 8 units high and 4.8 wide. Depth 7 only
    // lowers the point from y = 10 to 3; it does not spread it outwards.
    expectNear(cam.viewportToWorldPoint({0, 1, 7}), {-4 * 0.6f, 3, 4}, "upper left at depth 7");
    const Ray r = cam.viewportPointToRay({1, 0});
    expectNear(r.direction, {0, -1, 0}, "parallel rays");
    expectNear(r.origin, {4 * 0.6f, 10 - cam.nearClipPlane, -4}, "from the near plane");
}

TEST(CameraAspect, FollowsTheScreenOrTargetUnlessSet) {
    RenderWorld rw;
    Camera& cam = rw.topDownCamera();
    EXPECT_FLOAT_EQ(cam.aspectRatio(), 0.6f);
    cam.targetTexture = RenderTarget::create(512, 256);
    EXPECT_FLOAT_EQ(cam.aspectRatio(), 2.0f);
    EXPECT_FALSE(cam.drawsToScreen());

    cam.targetTexture.reset();
    cam.aspect = 0.75f;
    cam.targetTexture = RenderTarget::create(512, 512);
    // The square target alone would give 1; the explicit 0.75 wins, while surfaceSize() still
    // reports the target.
    EXPECT_FLOAT_EQ(cam.aspectRatio(), 0.75f);
    EXPECT_TRUE(cam.targetTexture->isPowerOfTwo());
    EXPECT_EQ(cam.surfaceSize(), vec2(512, 512));
}

TEST(CameraMain, TheEnabledCameraOnTheActiveMainCameraObject) {
    RenderWorld rw;
    Object& other = rw.world.createObject("Other");
    other.addComponent<Camera>();
    EXPECT_EQ(Camera::main(rw.world), nullptr);

    Camera& main = rw.topDownCamera();
    EXPECT_EQ(Camera::main(rw.world), &main);
    main.object().setActive(false);
    EXPECT_EQ(Camera::main(rw.world), nullptr);
}

TEST(CameraFrustum, KeepsBoxesThatTouchAndDropsBoxesOutside) {
    RenderWorld rw;
    Camera& cam = rw.topDownCamera();
    const Frustum f(cam.viewProjection());
    // Thin boxes on the ground, so the edge of the view is where the test says it is.
    auto box = [](vec3 c, float h) { return Bounds{c - vec3(h, 0.01f, h), c + vec3(h, 0.01f, h)}; };
    EXPECT_TRUE(f.intersects(box({0, 0, 0}, 0.5f)));
    // The box reaches from 0.1 inside the edge outwards; the next one starts 0.1 beyond it.
    EXPECT_TRUE(f.intersects(box({kHalfWidth + 0.4f, 0, 0}, 0.5f))) << "straddles the edge";
    EXPECT_FALSE(f.intersects(box({kHalfWidth + 0.6f, 0, 0}, 0.5f)));
    EXPECT_FALSE(f.intersects(box({0, 11, 0}, 5))) << "behind the camera";
    EXPECT_FALSE(f.intersects(box({0, -2000, 0}, 0.5f))) << "beyond the far plane";
}

// The test takes the corner furthest along each plane, plane by plane; however it is worked
// out (four planes at once where the processor can), the answer must be that loop's, for
// boxes in, out and across every plane, boxes that touch one exactly, and boxes with an
// infinite or a NaN side, under perspective, orthographic and skewed matrices.
TEST(CameraFrustum, TheAnswerIsThePlaneByPlaneTestsForAnyBox) {
    auto planeByPlane = [](const Frustum& f, const Bounds& box) {
        for (const vec4& p : f.planes()) {
            // The sign of each normal component picks the box side furthest along it. If even that
            // corner is behind the plane, the whole box is. A NaN sum is not below 0, so it never
            // rejects a box.
            const vec3 c{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                         p.z >= 0 ? box.max.z : box.min.z};
            if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < 0) return false;
        }
        return true;
    };
    const mat4 view = glm::lookAt(vec3(3, 20, -10), vec3(0, 0, 5), vec3(0, 1, 0));
    mat4 skewed = glm::perspective(1.1f, 0.6f, 0.3f, 200.0f);
    // Column 2, row 0 shifts x in proportion to depth, so the left and right planes no longer
    // mirror each other.
    skewed[2][0] = 0.3f;
    const mat4 matrices[] = {glm::perspective(1.0f, 0.6f, 0.3f, 1000.0f) * view,
                             glm::ortho(-8.0f, 8.0f, -13.0f, 13.0f, 0.1f, 100.0f) * view,
                             skewed * view, mat4(0)};
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    uint32_t seed = 12345;
    auto next = [&](float lo, float hi) {
        // Unsigned overflow wraps, so the sequence is the same on every run. The upper 24 bits fit
        // a float exactly and give a fraction from 0 up to but not including 1. The seed runs on
        // from matrix to matrix, so each gets different boxes.
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(seed >> 8) / float(1 << 24);
    };
    for (const mat4& m : matrices) {
        const Frustum f(m);
        std::vector<Bounds> boxes = {{vec3(-inf), vec3(inf)},
                                     {vec3(0, -inf, 0), vec3(1, 1, 1)},
                                     {vec3(nan), vec3(nan)},
                                     {vec3(0, nan, 0), vec3(1, 1, 1)},
                                     {vec3(-0.0f), vec3(0.0f)}};
        for (const vec4& p : f.planes()) {  // a point on each plane, as a box of no size
            const vec3 n(p);
            // This is the plane's point nearest the origin: for n = (0, 2, 0) and w = -6 it is (0,
            // 3, 0). The guard avoids dividing by zero when a plane has no normal.
            const vec3 on = glm::dot(n, n) > 0 ? -p.w * n / glm::dot(n, n) : vec3(0);
            boxes.push_back({on, on});
        }
        int in = 0;
        for (int i = 0; i < 4000; ++i) {
            const vec3 c{next(-40, 40), next(-30, 30), next(-30, 80)};
            const vec3 h{next(0, 6), next(0, 6), next(0, 6)};
            boxes.push_back({c - h, c + h});
        }
        for (const Bounds& b : boxes) {
            const bool want = planeByPlane(f, b);
            in += want;
            ASSERT_EQ(f.intersects(b), want) << b.min.x << " " << b.min.y << " " << b.min.z;
        }
        // Without this, a matrix whose planes reject everything would pass on agreement alone.
        EXPECT_GT(in, 0);
    }
}

}  // namespace
}  // namespace tf
