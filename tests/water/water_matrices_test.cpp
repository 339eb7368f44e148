// The plane and matrix mathematics of the water's pictures, against cases worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "water/render_reflection.h"
#include "water_world.h"

namespace tf {
namespace {

// The protected plane helpers, reachable for the tests.
class PlaneProbe : public RenderReflection {
  public:
    using RenderToTexture::CheckAssets;
    using RenderToTexture::ClipPlane;
    using RenderToTexture::GetPlaneEquation;
    using RenderToTexture::GetSide;
};

void expectNear(vec3 got, vec3 want, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << what << " [" << i << "]";
}

// Row r, column c (GLM keeps columns).
float at(const mat4& m, int r, int c) {
    return m[c][r];
}

TEST(WaterMatrices, MirrorOfATiltedPlane) {
    // The plane through (0, 2, 0) with the normal (1, 1, 0)/√2: a = b = 1/√2, d = −√2.
    const float k = 1 / std::sqrt(2.0f);
    const vec4 plane{k, k, 0, -std::sqrt(2.0f)};
    mat4 m(7);  // whatever it held before: every element is written
    RenderToTexture::SetReflectionMatrix(m, plane);
    // (3, 0, 5) lies 1/√2 above the plane, so its mirror lies 1/√2 below: (2, −1, 5).
    expectNear(vec3(m * vec4(3, 0, 5, 1)), {2, -1, 5}, "a point above");
    expectNear(vec3(m * vec4(0, 2, 0, 1)), {0, 2, 0}, "a point on the plane");
    expectNear(vec3(m * vec4(1, 1, 0, 0)), {-1, -1, 0}, "the normal direction");
    expectNear(vec3(m * vec4(0, 0, 1, 0)), {0, 0, 1}, "a direction along the plane");
    EXPECT_FLOAT_EQ(at(m, 3, 0), 0);
    EXPECT_FLOAT_EQ(at(m, 3, 3), 1);
    // Mirroring twice gives the identity.
    const mat4 twice = m * m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(at(twice, r, c), r == c ? 1 : 0, 1e-5f);
}

// 90° field of view, square, near 1, far 3: rows (1 0 0 0), (0 1 0 0), (0 0 −2 −3), (0 0 −1 0).
mat4 squareProjection() {
    return glm::perspectiveRH_NO(glm::radians(90.0f), 1.0f, 1.0f, 3.0f);
}

TEST(WaterMatrices, ObliqueNearPlaneWorkedByHand) {
    // The plane z = −2 facing away from the eye, (0, 0, −1, −2): its x and y are 0, so the
    // corner is (0, 0, 1, 1), q = P⁻¹·corner = (0, 0, −1, 1/3), dot(C, q) = 1/3, s = 6·C, and
    // row 2 becomes s − row 3 = (0, 0, −5, −12).
    mat4 p = squareProjection();
    RenderToTexture::SetObliqueMatrix(p, {0, 0, -1, -2});
    const float want[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -5, -12}, {0, 0, -1, 0}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(at(p, r, c), want[r][c], 1e-5f) << r << "," << c;
    // Near at z = −2, far still at z = −3.
    const vec4 nearPoint = p * vec4(0.5f, 0.5f, -2, 1), farPoint = p * vec4(0, 0, -3, 1);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1, 1e-5f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1, 1e-5f);
}

TEST(WaterMatrices, TheNearPlaneIsTheClipPlaneAfterProjection) {
    // Tilted planes in front of the eye, the eye on their negative side.
    const vec4 planes[] = {
        {0, 0.8f, -0.6f, -1.5f}, {0.3f, -0.5f, -0.81f, -2.0f}, {-0.6f, 0.0f, -0.8f, -1.2f}};
    for (vec4 c : planes) {
        c = vec4(glm::normalize(vec3(c)), c.w);
        mat4 p = glm::perspectiveRH_NO(glm::radians(52.0f), 0.6f, 0.5f, 120.0f);
        const mat4 before = p;
        RenderToTexture::SetObliqueMatrix(p, c);
        // The clip-space near plane (row 3 + row 2) is a positive multiple of C.
        const vec4 nearRow{at(p, 3, 0) + at(p, 2, 0), at(p, 3, 1) + at(p, 2, 1),
                           at(p, 3, 2) + at(p, 2, 2), at(p, 3, 3) + at(p, 2, 3)};
        const float scale = glm::length(nearRow) / glm::length(c);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(nearRow[k], c[k] * scale, 1e-3f * scale) << k;
        // Rows 0, 1 and 3 are untouched, so every pixel keeps its ray.
        for (int r : {0, 1, 3})
            for (int k = 0; k < 4; ++k) EXPECT_EQ(at(p, r, k), at(before, r, k));
        // A point of the plane lands on the near plane, one beyond it inside.
        const vec3 onPlane = -vec3(c) * c.w;  // the plane's point nearest the eye
        const vec4 a = p * vec4(onPlane, 1), b = p * vec4(onPlane * 1.5f, 1);
        EXPECT_NEAR(a.z / a.w, -1, 1e-3f);
        EXPECT_GT(b.z / b.w, -1);
    }
}

TEST(WaterMatrices, ACornerComponentOfZeroTakesNoSign) {
    // A projection whose inverse mixes x into depth (one already made oblique by a plane with
    // an x component): there the corner's x decides the result, and a plane with x = 0 must
    // use 0 in that place, not ±1.
    mat4 base = squareProjection();
    RenderToTexture::SetObliqueMatrix(base, vec4(glm::normalize(vec3(0.4f, 0, -1)), -1.5f));
    const vec4 c = vec4(glm::normalize(vec3(0, 0.5f, -1)), -1.8f);
    auto withCorner = [&](vec4 corner) {
        mat4 p = base;
        const vec4 q = glm::inverse(p) * corner;
        const vec4 s = c * (2 / glm::dot(c, q));
        for (int k = 0; k < 4; ++k) p[k][2] = s[k] - p[k][3];
        return p;
    };
    mat4 p = base;
    RenderToTexture::SetObliqueMatrix(p, c);
    const mat4 zero = withCorner({0, 1, 1, 1}), one = withCorner({1, 1, 1, 1});
    float fromZero = 0, fromOne = 0;
    for (int k = 0; k < 4; ++k) {
        fromZero = std::max(fromZero, std::abs(at(p, 2, k) - at(zero, 2, k)));
        fromOne = std::max(fromOne, std::abs(at(p, 2, k) - at(one, 2, k)));
    }
    EXPECT_LT(fromZero, 1e-5f);
    EXPECT_GT(fromOne, 1e-3f) << "the case must tell the two apart";
}

TEST(WaterMatrices, APlaneThroughTheFarCornerLeavesTheProjection) {
    // (0, 0, 1, 3) is the far plane z = −3 facing the eye: q = (0, 0, −1, 1/3) lies on it, so
    // dot(C, q) = 0 and there is no oblique form. The projection stays as it was, finite.
    mat4 p = squareProjection();
    const mat4 before = p;
    RenderToTexture::SetObliqueMatrix(p, {0, 0, 1, 3});
    EXPECT_EQ(p, before);
    // A projection without an inverse is left alone too.
    mat4 flat(0);
    RenderToTexture::SetObliqueMatrix(flat, {0, 0, -1, -2});
    EXPECT_EQ(flat, mat4(0));
}

TEST(WaterPlanes, SideOffsetAndCameraSpace) {
    test::WaterWorld w;
    auto& probe = w.water("Sea", {0, 1, 0}).addComponent<PlaneProbe>();
    const vec3 up{0, 1, 0}, pos{0, 1, 0};

    // Above, on and below the surface; a viewer on it is "not below", so it counts as above.
    EXPECT_FLOAT_EQ(probe.GetSide(up, pos, {5, 3, 2}), 2);
    EXPECT_FLOAT_EQ(probe.GetSide(up, pos, {5, 1, 2}), 0);
    EXPECT_FLOAT_EQ(probe.GetSide(up, pos, {5, -1, 2}), -2);

    // An offset moves the plane along the normal.
    probe.clipPlaneOffset = 0.5f;
    EXPECT_EQ(probe.GetPlaneEquation(up, pos), vec4(0, 1, 0, -1.5f));
    EXPECT_FLOAT_EQ(probe.GetSide(up, pos, {0, 1.5f, 0}), 0);

    // In the render camera's space: the moved surface point lies on the returned plane, and
    // the side flips the normal.
    ASSERT_TRUE(probe.CheckAssets(*w.camera));
    probe.renderCamera()->setWorldToCameraMatrix(w.camera->worldToCameraMatrix());
    const mat4 view = w.camera->worldToCameraMatrix();
    for (float side : {1.0f, -1.0f}) {
        const vec4 c = probe.ClipPlane(up, pos, side);
        EXPECT_NEAR(glm::length(vec3(c)), 1, 1e-5f);
        const vec3 moved = vec3(view * vec4(0, 1.5f, 0, 1));
        EXPECT_NEAR(glm::dot(vec3(c), moved) + c.w, 0, 1e-4f);
        const vec3 above = vec3(view * vec4(3, 4, 7, 1));
        EXPECT_GT((glm::dot(vec3(c), above) + c.w) * side, 0) << side;
    }
}

// A camera at the origin looking along +z (90° view, square): a world point (x, y, z) in
// front lands at viewport (0.5 + x / 2z, 0.5 + y / 2z).
TEST(WaterFootprint, ThePartOfTheViewABoxCovers) {
    const mat4 proj = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
    const mat4 view = glm::scale(mat4(1), vec3(1, 1, -1));  // the world's z forward
    const mat4 vp = proj * view;
    struct Case {
        const char* what;
        Bounds box;
        float margin;
        Rect want;
    };
    const Case cases[] = {
        {"in front", {{-2, -1, 10}, {2, 1, 10}}, 0, {0.4f, 0.45f, 0.2f, 0.1f}},
        {"grown by the margin", {{-2, -1, 10}, {2, 1, 10}}, 0.05f, {0.35f, 0.4f, 0.3f, 0.2f}},
        {"kept within the view", {{-50, -1, 10}, {2, 1, 10}}, 0, {0, 0.45f, 0.6f, 0.1f}},
        // A strip on the ground from behind the camera to z = 10: cut at the near plane
        // (z = 1), it reaches the bottom edge and stops at the strip's far end.
        {"reaching behind", {{-1, -2, -20}, {1, -2, 10}}, 0, {0, 0, 1, 0.4f}},
        {"wholly behind", {{-1, -1, -20}, {1, 1, -5}}, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const Rect got = RenderToTexture::ScreenFootprint(vp, c.box, c.margin);
        EXPECT_NEAR(got.x, c.want.x, 1e-4f) << c.what;
        EXPECT_NEAR(got.y, c.want.y, 1e-4f) << c.what;
        EXPECT_NEAR(got.width, c.want.width, 1e-4f) << c.what;
        EXPECT_NEAR(got.height, c.want.height, 1e-4f) << c.what;
    }
}

}  // namespace
}  // namespace tf
