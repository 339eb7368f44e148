#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/visibility.h"

namespace tf {

std::span<const char* const> enumNames(CameraClear) {
    static constexpr const char* kNames[] = {"Sky", "Color", "Depth", "Nothing"};
    return kNames;
}

void Camera::describe(Fields& f) {
    f.pub("fieldOfView", fieldOfView);
    f.pub("aspect", aspect);
    f.pub("nearClipPlane", nearClipPlane);
    f.pub("farClipPlane", farClipPlane);
    f.pub("orthographic", orthographic);
    f.pub("orthographicSize", orthographicSize);
    f.pub("rect", rect);
    f.pub("cullingMask", cullingMask);
    f.pub("clearFlags", clearFlags);
    f.pub("backgroundColor", backgroundColor);
    f.pub("depth", depth);
    f.pub("invertCulling", invertCulling);
}

void Camera::onCreate() {
    if (auto* v = world().system<Visibility>()) v->add(*this);
}

Camera* Camera::main(World& world) {
    Camera* fallback = nullptr;
    for (Object* o : world.findAllWithTag("MainCamera")) {
        for (Camera* c : o->getComponents<Camera>()) {
            if (c->enabled()) return c;
            if (!fallback) fallback = c;
        }
    }
    return fallback;
}

Camera* Camera::current(World& world) {
    auto* v = world.system<Visibility>();
    return v ? v->currentCamera() : nullptr;
}

// ---------------------------------------------------------------- the view

vec2 Camera::surfaceSize() const {
    if (targetTexture) return {float(targetTexture->width()), float(targetTexture->height())};
    if (const HostServices* host = world().host())
        return {float(host->screenWidth()), float(host->screenHeight())};
    return {float(kDefaultScreenWidth), float(kDefaultScreenHeight)};
}

Rect Camera::pixelRect() const {
    const vec2 s = surfaceSize();
    // A rectangle reaching past the surface draws only the part that is on it.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f),
                x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f),
                y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return Rect{x0 * s.x, y0 * s.y, std::max(0.0f, x1 - x0) * s.x, std::max(0.0f, y1 - y0) * s.y};
}

int Camera::pixelWidth() const {
    return int(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const {
    return int(std::lround(pixelRect().height));
}

float Camera::aspectRatio() const {
    if (aspect > 0) return aspect;
    const Rect r = pixelRect();
    return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

bool Camera::drawsToScreen() const {
    return isActiveAndEnabled() && !targetTexture;
}

// ---------------------------------------------------------------- matrices

namespace {

// The inverse of `m`, kept with the matrix it came from and used again only for exactly that
// matrix, bit for bit (a zero's sign included).
mat4 keptInverse(const mat4& m, mat4& of, mat4& inverse) {
    if (std::memcmp(&m, &of, sizeof(mat4)) != 0) {
        inverse = glm::inverse(m);
        of = m;
    }
    return inverse;
}

}  // namespace

mat4 Camera::worldToCameraMatrix() const {
    if (explicitView_) return explicitViewMatrix_;
    const Transform& t = transform();
    const uint64_t pose = t.worldVersion();
    if (pose == viewPose_) return view_;
    // The rigid pose only: a scaled camera object must not squash the view.
    const mat4 rigid = glm::translate(mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    view_ = glm::scale(mat4(1), vec3(1, 1, -1)) * glm::inverse(rigid);
    viewPose_ = pose;
    return view_;
}

mat4 Camera::cameraToWorldMatrix() const {
    return keptInverse(worldToCameraMatrix(), inverseViewOf_, inverseView_);
}

mat4 Camera::inverseProjection() const {
    return keptInverse(projectionMatrix(), inverseProjectionOf_, inverseProjection_);
}

void Camera::setWorldToCameraMatrix(const mat4& m) {
    explicitViewMatrix_ = m;
    explicitView_ = true;
}

void Camera::resetWorldToCameraMatrix() {
    explicitView_ = false;
}

mat4 Camera::settingsProjection() const {
    const float a = aspectRatio();
    // Degenerate settings from data must give a usable matrix, not NaNs.
    const float n = std::max(nearClipPlane, 1e-4f);
    const float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        const float h = std::max(orthographicSize, 1e-4f);
        return glm::orthoRH_NO(-h * a, h * a, -h, h, n, f);
    }
    const float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
    return glm::perspectiveRH_NO(glm::radians(fov), a, n, f);
}

mat4 Camera::projectionMatrix() const {
    return explicitProjection_ ? explicitProjectionMatrix_ : settingsProjection();
}

void Camera::setProjectionMatrix(const mat4& m) {
    explicitProjectionMatrix_ = m;
    explicitProjection_ = true;
}

void Camera::resetProjectionMatrix() {
    explicitProjection_ = false;
}

// ---------------------------------------------------------------- conversions

namespace {

// The camera-space points where the line through a viewport point meets the near and far
// planes of a projection (any projection: perspective, orthographic, oblique).
struct ViewLine {
    vec3 near, far;
};

ViewLine viewLine(const mat4& inverseProjection, vec2 viewport) {
    const float x = viewport.x * 2 - 1, y = viewport.y * 2 - 1;
    vec4 a = inverseProjection * vec4(x, y, -1, 1);
    vec4 b = inverseProjection * vec4(x, y, 1, 1);
    return {vec3(a) / a.w, vec3(b) / b.w};
}

}  // namespace

bool Camera::drawsPart() const {
    return targetTexture && !(drawRect == Rect{0, 0, 1, 1});
}

mat4 Camera::cullingMatrix() const {
    const mat4 vp = viewProjection();
    if (!drawsPart()) return vp;
    // The part's clip space: x and y stretched so that the part spans −1 to 1.
    const float w = std::max(drawRect.width, 1e-6f), h = std::max(drawRect.height, 1e-6f);
    const float cx = 2 * drawRect.x + w - 1, cy = 2 * drawRect.y + h - 1;
    mat4 part(1);
    part[0][0] = 1 / w;
    part[3][0] = -cx / w;
    part[1][1] = 1 / h;
    part[3][1] = -cy / h;
    return part * vp;
}

vec3 Camera::worldToViewportPoint(vec3 world) const {
    const vec4 view = worldToCameraMatrix() * vec4(world, 1);
    const vec4 clip = projectionMatrix() * view;
    // On the camera's own plane a perspective point has no direction; keep it finite.
    const float w = std::abs(clip.w) < 1e-12f ? (clip.w < 0 ? -1e-12f : 1e-12f) : clip.w;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -view.z};
}

vec3 Camera::viewportToWorldPoint(vec3 viewport) const {
    const ViewLine line = viewLine(inverseProjection(), vec2(viewport));
    const float dz = line.far.z - line.near.z;
    vec3 p = line.near;
    // The depth d is measured along the viewing axis: camera-space z = -d. The line through
    // the near and far points passes through the eye in perspective, so this is the eye plus
    // d times the unit-depth direction, also for negative d.
    if (std::abs(dz) > 1e-12f)
        p = line.near + (line.far - line.near) * ((-viewport.z - line.near.z) / dz);
    return vec3(cameraToWorldMatrix() * vec4(p, 1));
}

vec3 Camera::viewportToScreenPoint(vec3 viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

vec3 Camera::screenToViewportPoint(vec3 screen) const {
    const Rect r = pixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0,
            r.height > 0 ? (screen.y - r.y) / r.height : 0, screen.z};
}

vec3 Camera::worldToScreenPoint(vec3 world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

vec3 Camera::screenToWorldPoint(vec3 screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray Camera::rayThrough(vec2 viewport, const mat4& inverseProjection, const mat4& toWorld) const {
    const ViewLine line = viewLine(inverseProjection, viewport);
    const vec3 a = vec3(toWorld * vec4(line.near, 1));
    const vec3 b = vec3(toWorld * vec4(line.far, 1));
    const vec3 d = b - a;
    const float len = glm::length(d);
    return Ray{a, len > 0 ? d / len : transform().forward()};
}

Ray Camera::viewportPointToRay(vec2 viewport) const {
    return rayThrough(viewport, inverseProjection(), cameraToWorldMatrix());
}

Ray Camera::screenPointToRay(vec2 screen) const {
    return viewportPointToRay(vec2(screenToViewportPoint(vec3(screen, 0))));
}

void Camera::screenPointsToRays(std::span<const vec2> screens, std::span<Ray> out) const {
    const mat4 inverse = inverseProjection();
    const mat4 toWorld = cameraToWorldMatrix();
    for (size_t i = 0; i < screens.size() && i < out.size(); ++i)
        out[i] = rayThrough(vec2(screenToViewportPoint(vec3(screens[i], 0))), inverse, toWorld);
}

// ---------------------------------------------------------------- drawing on request

void Camera::render() {
    ++renderRequests_;
    if (auto* v = world().system<Visibility>()) v->renderOnRequest(*this);
}

}  // namespace tf
