#include "level/game_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/system.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace tf {

namespace {

// A field of view outside this range turns the picture inside out or to a point.
constexpr float kMinFieldOfView = 1;
constexpr float kMaxFieldOfView = 150;

// The heavy body that carries the bounds: contacts share a push in inverse proportion to
// mass, so the vehicle gives way entirely and the fence never moves off the view.
constexpr float kCameraMass = 1'000'000;

// The aircraft flies on the plane y = 3 and is kept a little further inside the view than the
// ground vehicles, which move on y = 0.
constexpr int kLastAircraftLevel = 5;
constexpr float kAircraftHeight = 3;
constexpr float kAircraftSideMargin = 1.6f;
constexpr float kGroundSideMargin = 0.7f;
// How far the top and bottom bounds stand outside the view's edges at ground level.
constexpr float kEndMargin = 1.7f;

}  // namespace

float GameCamera::fittedFieldOfView(float fieldOfView, float targetWidth, float targetHeight,
                                    float screenWidth, float screenHeight) {
    // A host that reports no screen yet (a window being created) must not zero the view.
    if (!(screenWidth > 0) || !(screenHeight > 0) || !(targetWidth > 0) || !(targetHeight > 0))
        return fieldOfView;
    const float fitted = fieldOfView / targetHeight * targetWidth / screenWidth * screenHeight;
    if (!std::isfinite(fitted)) return fieldOfView;
    return std::clamp(fitted, kMinFieldOfView, kMaxFieldOfView);
}

void GameCamera::describe(Fields& f) {
    f.pub("targetWidth", targetWidth);
    f.pub("targetHeight", targetHeight);
    f.pub("levelStartPosition", levelStartPosition);
    f.pub("levelEndPosition", levelEndPosition);
    f.pub("speed", speed);
    f.priv("canMove", canMove);
}

Camera* GameCamera::camera() const {
    return object().getComponent<Camera>();
}

vec3 GameCamera::viewportToWorld(vec3 viewport) const {
    // Without a camera the scene is malformed; answering with the object's own position keeps
    // every caller's arithmetic finite.
    const Camera* cam = camera();
    return cam ? cam->viewportToWorldPoint(viewport) : transform().position();
}

float GameCamera::startDepth() const {
    const Object* start = levelStartPosition.get();
    if (!start) return 0;
    return start->transform().position().y - transform().position().y;
}

float GameCamera::depthOf(vec3 position) const {
    const Camera* cam = camera();
    return cam ? cam->worldToViewportPoint(position).z : 0;
}

float GameCamera::getLowerBound() const {
    return viewportToWorld({0, 0, startDepth()}).z;
}

float GameCamera::getUpperBound() const {
    return viewportToWorld({0, 1, startDepth()}).z;
}

float GameCamera::getLowerBound(vec3 position) const {
    return viewportToWorld({0, 0, depthOf(position)}).z;
}

void GameCamera::onCreate() {
    if (Camera* cam = camera()) {
        if (const HostServices* host = world().host())
            cam->fieldOfView =
                fittedFieldOfView(cam->fieldOfView, targetWidth, targetHeight,
                                  float(host->screenWidth()), float(host->screenHeight()));
        cam->rect = Rect{0, 0, 1, 1};
    }

    if (const Object* start = levelStartPosition.get()) {
        vec3 p = transform().position();
        p.z = start->transform().position().z;
        transform().setPosition(p);

        const float s = getLowerBound() - start->transform().position().z;
        p.z += s;
        transform().setPosition(p);
    }

    SetBoundColliders();
}

void GameCamera::SetBoundColliders() {
    const float y = transform().position().y;
    const bool aircraft = world().sceneIndex() <= kLastAircraftLevel;
    const float depthA = y;
    const float margin = aircraft ? kAircraftSideMargin : kGroundSideMargin;
    const float depthB = aircraft ? y - kAircraftHeight : depthA;

    // Bounds are looked up among the direct children only: a vehicle or effect parented under
    // the camera must never be taken for one.
    auto place = [this](const char* name, auto&& move) {
        if (Object* bound = object().findChild(name)) {
            vec3 p = bound->transform().position();
            move(p);
            bound->transform().setPosition(p);
        }
    };
    place("TopBound", [&](vec3& p) { p.z = viewportToWorld({0, 1, depthA}).z + kEndMargin; });
    place("LeftBound", [&](vec3& p) { p.x = viewportToWorld({0, 0, depthB}).x - margin; });
    place("RightBound", [&](vec3& p) { p.x = viewportToWorld({1, 0, depthB}).x + margin; });
    // Ground vehicles and boats have no bottom bound: falling behind the view destroys them.
    if (aircraft)
        place("BottomBound", [&](vec3& p) {
            p.z = viewportToWorld({0, 0, depthA}).z - kEndMargin;
        });
}

void GameCamera::onStart() {
    // Every level start restyles the texts of the new scene; with no restyler in the run
    // nobody listens and nothing happens.
    onSceneChange.invoke();
}

void GameCamera::Move() {
    Rigidbody* body = object().getComponent<Rigidbody>();
    if (!body) body = &object().addComponent<Rigidbody>();
    body->useGravity = false;
    body->interpolate = true;
    body->freezeRotation = true;
    body->isKinematic = false;
    body->mass = kCameraMass;
    body_ = Ref<Rigidbody>(body);

    if (!canMove && world().events().enabled())
        world().events().emit("camera started",
                              {{"z", transform().position().z}, {"speed", speed}});
    canMove = true;
}

bool GameCamera::isLevelNotEnded() const {
    const Object* end = levelEndPosition.get();
    // Without an end marker there is nothing to stop at.
    if (!end) return true;
    const vec3 e = end->transform().position();
    return viewportToWorld({0, 1, depthOf(e)}).z < e.z;
}

void GameCamera::onFixedStep() {
    if (!canMove) return;
    Rigidbody* body = body_.get();
    if (!body) return;
    // Once stopped the camera stays: the vehicle drives on to the end marker by itself.
    if (!stopped_ && isLevelNotEnded()) {
        body->setVelocity({0, 0, speed * world().clock().fixedDeltaTime()});
        return;
    }
    if (body->velocity() != vec3(0)) body->setVelocity(vec3(0));
    if (!stopped_) {
        stopped_ = true;
        if (world().events().enabled())
            world().events().emit("camera stopped", {{"z", transform().position().z}});
    }
}

}  // namespace tf
