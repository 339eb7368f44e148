// A camera: how the world is projected to the screen or to an off-screen target, and the
// conversions between world, viewport and screen points that the game places things with.
//
// Conventions (the game's placement code depends on each):
//   - A viewport point is (u, v, d): u 0 at the left edge of the view and 1 at the right, v 0
//     at the bottom and 1 at the top, d the depth along the viewing direction in world units.
//     The world point of (u, v, d) is the camera position plus d times the direction through
//     (u, v) scaled so that its component along the viewing direction is 1; a negative d gives
//     the point on the same line behind the camera. Viewport coordinates are relative to the
//     camera's own rectangle.
//   - Screen points are pixels with the origin at the bottom left of the screen (or target),
//     and the same depth d as the third coordinate.
//   - Camera space looks down -z (OpenGL's habit); the world is left-handed (z forward), so the
//     view matrix flips z. The projection maps to OpenGL clip space, z from -1 to 1.
//   - Either matrix can be set explicitly (mirror renders of the water do). An explicit matrix
//     stays in force, and is what the getter returns, however the pose or the settings change,
//     until it is reset. Every conversion uses the matrices in force.
//
// A camera that draws to the screen is active, enabled and has no target texture; those cull
// every frame and decide what counts as visible. A switched-off camera draws only when asked
// with render(), which happens at once (the water restores the camera's pose right after the
// call and relies on the picture being made from the pose it set before).
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/component.h"
#include "platform/data/fields.h"
#include "platform/math/math.h"
#include "platform/render/ray.h"
#include "platform/render/render_target.h"

namespace tf {

class World;

// What a camera draws before the scene: the sky gradient, a flat colour, only a cleared depth
// buffer (an overlay camera), or nothing.
enum class CameraClear { Sky, Color, Depth, Nothing };
std::span<const char* const> enumNames(CameraClear);

class Camera : public Component {
  public:
    // The screen assumed when no host tells: the game's reference portrait screen.
    static constexpr int kDefaultScreenWidth = 480;
    static constexpr int kDefaultScreenHeight = 800;

    float fieldOfView = 60;  // vertical, degrees
    float aspect = 0;        // width / height; 0 follows the screen (or the target texture)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    Rect rect{0, 0, 1, 1};       // the viewport, as fractions of the screen
    LayerMask cullingMask = LayerMask::all();
    CameraClear clearFlags = CameraClear::Sky;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    float depth = 0;             // draw order: lower first
    bool invertCulling = false;  // draw back faces instead of front faces (mirrored views)
    // Renders into this texture instead of the screen; such a camera does not cull for
    // visibility.
    std::shared_ptr<RenderTarget> targetTexture;
    // Off-screen renders only, set from code: while `alphaDepthRange` is above 0, every
    // opaque surface writes into the target's alpha how far it lies on the negative side of
    // the world plane `alphaDepthPlane` (a, b, c, d, unit normal) as a fraction of the range:
    // 0 on the plane, 1 at the range and beyond; the sky and a colour clear write 1. A material
    // that shows the picture learns from it how deep what it shows lies (the water's tint and
    // its shore foam). Not scene fields: a copied camera starts without them.
    vec4 alphaDepthPlane{0, 1, 0, 0};
    float alphaDepthRange = 0;
    // Off-screen renders only, set from code: the part of the viewport that is drawn, as
    // fractions of it (from the bottom left). The rest of the target keeps what it held, and
    // the cull takes only what can show in that part: the water draws its pictures only where
    // its surface lies on the screen. Not a scene field, like the two above.
    Rect drawRect{0, 0, 1, 1};

    void describe(Fields& f) override;
    void onCreate() override;

    // The camera on the first active object tagged "MainCamera" (enabled cameras first).
    static Camera* main(World& world);
    // The camera being rendered right now (inside before-render hooks), or none.
    static Camera* current(World& world);

    // ---- the view ----
    float aspectRatio() const;
    // The viewport in pixels of the screen or target, origin bottom left.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // The size of what the camera draws into: the target texture or the screen.
    vec2 surfaceSize() const;
    bool drawsToScreen() const;

    // ---- matrices ----
    mat4 worldToCameraMatrix() const;
    void setWorldToCameraMatrix(const mat4& m);
    void resetWorldToCameraMatrix();
    bool hasExplicitWorldToCamera() const { return explicitView_; }
    mat4 cameraToWorldMatrix() const;

    mat4 projectionMatrix() const;
    void setProjectionMatrix(const mat4& m);
    void resetProjectionMatrix();
    bool hasExplicitProjection() const { return explicitProjection_; }
    // The projection that follows from the settings, whatever is in force.
    mat4 settingsProjection() const;

    mat4 viewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }
    // What the cull tests against: viewProjection() narrowed to drawRect (off-screen only).
    mat4 cullingMatrix() const;
    bool drawsPart() const;  // an off-screen camera whose drawRect is less than the viewport

    // ---- conversions ----
    vec3 worldToViewportPoint(vec3 world) const;
    vec3 viewportToWorldPoint(vec3 viewport) const;
    vec3 worldToScreenPoint(vec3 world) const;
    vec3 screenToWorldPoint(vec3 screen) const;
    vec3 screenToViewportPoint(vec3 screen) const;
    vec3 viewportToScreenPoint(vec3 viewport) const;
    // From the near plane through the point; direction of unit length.
    Ray viewportPointToRay(vec2 viewport) const;
    Ray screenPointToRay(vec2 screen) const;
    // screenPointToRay for several points, the camera's matrices made once: out[i] is
    // screenPointToRay(screens[i]).
    void screenPointsToRays(std::span<const vec2> screens, std::span<Ray> out) const;

    // ---- drawing on request ----
    // Draws this camera once, now, into its target (or the screen). Hosts with a GPU draw it;
    // without one the before-render hooks of what it sees still run, so the game behaves the
    // same headless.
    void render();
    // How many times render() was called.
    uint64_t renderRequests() const { return renderRequests_; }

  private:
    // Not registered fields: a copied camera starts from its settings, not from a mirror
    // matrix its original was given for one render.
    mat4 explicitViewMatrix_{1};
    mat4 explicitProjectionMatrix_{1};
    bool explicitView_ = false;
    bool explicitProjection_ = false;
    uint64_t renderRequests_ = 0;
    // The view and the inverses, kept while what they come from stays: the game turns screen
    // points into rays and world points into screen points many times a frame. Each is kept
    // with exactly what it was computed from, so a kept value is the value computed afresh.
    mat4 inverseProjection() const;
    // The ray through a viewport point, given the two matrices it takes.
    Ray rayThrough(vec2 viewport, const mat4& inverseProjection, const mat4& toWorld) const;
    mutable uint64_t viewPose_ = 0;  // the transform's world version of `view_` (0: none)
    mutable mat4 view_{1};
    mutable mat4 inverseViewOf_{0}, inverseView_{1};
    mutable mat4 inverseProjectionOf_{0}, inverseProjection_{1};
};

}  // namespace tf
