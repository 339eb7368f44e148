#include "vehicles/land_controller.h"

#include <algorithm>
#include <cmath>

#include "enemies/level_link.h"
#include "enemies/scrolling_view.h"
#include "platform/core/world.h"
#include "platform/data/layers.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "vehicles/collectable.h"
#include "vehicles/screen_plane.h"

namespace tf {

namespace {
// A finger on the grab area drives only once it has moved this far (pixels): a tap on the
// vehicle does not move it.
constexpr float kDriveAfterPixels = 15;
// How far the ray of a finger going down looks for the grab area and pickups.
constexpr float kTouchRayLength = 100;
// Full driving speed from this far from the drive point; proportionally less closer in.
constexpr float kFullDriveSpeedDistance = 0.55f;
// The vehicle is lost once the view's lower edge has passed it by more than this.
constexpr float kLeftBehind = 1.2f;
// Front wheels: the steering angle, and the sideways share of the drive below which they
// stay centred.
constexpr float kWheelAngle = 15;
constexpr float kStraightAhead = 0.02f;

// A yaw-only rotation facing along `direction` (its height ignored by the look rotation's
// yaw); none at all for a zero direction.
quat yawAlong(vec3 direction) {
    if (direction == vec3(0)) return quat(1, 0, 0, 0);
    return fromEuler(vec3(0, toEuler(lookRotation(direction)).y, 0));
}

bool finite(vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

void LandController::describe(Fields& f) {
    BaseController::describe(f);
    f.pub("vehicleType", vehicleType);
    f.pub("moveSpeed", moveSpeed);
    f.pub("rotationSpeed", rotationSpeed);
    f.pub("cannonObjects", cannonObjects);
    f.pub("frontLeftWheel", frontLeftWheel);
    f.pub("frontRightWheel", frontRightWheel);
    f.pub("rotateWheels", rotateWheels);
    f.priv("frontWheelsRotationSpeed", frontWheelsRotationSpeed);
    f.priv("movePosition", movePosition);
    f.priv("isMoving", isMoving);
    f.priv("cannonDirections", cannonDirections);
    f.priv("moveDirection", moveDirection);
    f.priv("playerTouchID", playerTouchID);
    f.priv("worldTouchID", worldTouchID);
    f.priv("touchStartPoint", touchStartPoint);
    f.priv("cam", cam);
}

void LandController::onStart() {
    cannonDirections.assign(cannonObjects.size(), vec3(0, 0, 1));
    cam = Ref<ScrollingView>(world().findComponent<ScrollingView>(true));
    reportMissingParts();
}

void LandController::reportMissingParts() {
    const std::string who = "vehicle \"" + object().path() + "\": ";
    bool grabArea = false;
    for (const Collider* c : object().getComponentsInChildren<Collider>(true))
        if (c->object().compareTag("Controls")) grabArea = true;
    if (!grabArea)
        world().log().warn(who +
                           "no grab area (a collider tagged \"Controls\"): it cannot be steered");
    const bool turrets = std::any_of(cannonObjects.begin(), cannonObjects.end(),
                                     [](const Ref<Object>& t) { return t.get() != nullptr; });
    if (!turrets) world().log().warn(who + "no turrets in cannonObjects: it cannot aim");
}

bool LandController::playing() const {
    return gamePlay && gamePlay->isPlaying();
}

void LandController::onFrame() {
    if (!playing()) return;
    for (const Touch& touch : world().input().touches()) handleTouch(touch);
    RotateCannons();
    ChangeRotation(moveDirection, rotationSpeed);

    if (const ScrollingView* view = cam.get();
        view && view->getLowerBound() > transform().position().z + kLeftBehind) {
        DestroyVehicle();
    }

    if (rotateWheels) {
        float angle = 0;
        if (isMoving) {
            const float s = glm::dot(transform().right(), moveDirection);
            if (s < -kStraightAhead)
                angle = -kWheelAngle;
            else if (s > kStraightAhead)
                angle = kWheelAngle;
        }
        RotateFrontWheelsY(angle);
    }
}

void LandController::handleTouch(const Touch& touch) {
    switch (touch.phase) {
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (playerTouchID != -1 && touch.fingerId == playerTouchID) {
                isMoving = false;
                moveDirection = vec3(0);
                playerTouchID = -1;
            } else if (worldTouchID != -1 && touch.fingerId == worldTouchID) {
                // The turrets keep their last directions.
                worldTouchID = -1;
            }
            break;
        case TouchPhase::Began:
            touchBegan(touch);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (playerTouchID != -1 && touch.fingerId == playerTouchID)
                playerTouchMoved(touch);
            else if (worldTouchID != -1 && touch.fingerId == worldTouchID)
                aimFrom(touch.position);
            break;
    }
}

void LandController::touchBegan(const Touch& touch) {
    Camera* camera = Camera::main(world());
    PhysicsWorld* physics = world().system<PhysicsWorld>();
    std::optional<RaycastHit> hit;
    if (camera && physics) {
        const Ray ray = camera->screenPointToRay(touch.position);
        hit = physics->raycast(ray.origin, ray.direction, kTouchRayLength,
                               layers().mask({"Controls", "Bonus"}));
    }
    if (!hit || !hit->collider) {
        // Neither on the grab area nor on a pickup: the first such finger aims.
        if (worldTouchID == -1) {
            aimFrom(touch.position);
            worldTouchID = touch.fingerId;
        }
        return;
    }
    Object& on = hit->collider->object();
    if (on.compareTag("Controls")) {
        if (playerTouchID == -1) {
            playerTouchID = touch.fingerId;
            touchStartPoint = touch.position;
        }
    } else if (on.compareTag("Bonus")) {
        if (auto* pickup = on.getComponentInParent<Collectable>()) pickup->GetBonus();
    }
}

void LandController::playerTouchMoved(const Touch& touch) {
    if (!isMoving && glm::length(touch.position - touchStartPoint) < kDriveAfterPixels) return;
    const std::optional<vec3> at = getMovePosition(touch.position);
    if (!at) return;
    movePosition = *at;
    moveDirection = movePosition - transform().position();
    isMoving = true;
}

void LandController::aimFrom(vec2 screenPoint) {
    for (size_t j = 0; j < cannonObjects.size() && j < cannonDirections.size(); ++j)
        if (const Object* turret = cannonObjects[j].get())
            if (const std::optional<vec3> d = getDirection(screenPoint, *turret))
                cannonDirections[j] = *d;
}

std::optional<vec3> LandController::getMovePosition(vec2 screenPoint) {
    const Camera* camera = Camera::main(world());
    if (!camera) return std::nullopt;
    return pointOnPlane(*camera, screenPoint, transform().position().y);
}

std::optional<vec3> LandController::getDirection(vec2 screenPoint, const Object& turret) {
    const Camera* camera = Camera::main(world());
    if (!camera) return std::nullopt;
    const vec3 from = turret.transform().position();
    const std::optional<vec3> at = pointOnPlane(*camera, screenPoint, from.y);
    if (!at) return std::nullopt;
    const vec3 d = *at - from;
    // A point right under the turret has no heading: the turret keeps the one it has.
    if (d == vec3(0) || !finite(d)) return std::nullopt;
    return d;
}

bool LandController::isCannonMovable(int cannonID) const {
    return tf::isCannonMovable(vehicleType, upgrade, cannonID);
}

void LandController::RotateCannons() {
    for (size_t j = 0; j < cannonObjects.size() && j < cannonDirections.size(); ++j) {
        Object* turret = cannonObjects[j].get();
        if (!turret || !isCannonMovable(static_cast<int>(j))) continue;
        turret->transform().setRotation(yawAlong(cannonDirections[j]));
    }
}

void LandController::ChangeRotation(vec3 direction, float speed) {
    auto* body = object().getComponent<Rigidbody>();
    if (!body || !finite(direction)) return;
    const float t = std::clamp(world().clock().deltaTime() * speed, 0.0f, 1.0f);
    body->moveRotation(slerp(body->rotation(), yawAlong(direction), t));
}

void LandController::RotateFrontWheelsY(float angleY) {
    const float t = std::clamp(frontWheelsRotationSpeed * world().clock().deltaTime(), 0.0f, 1.0f);
    const quat target = fromEuler(vec3(0, angleY, 0));
    for (const Ref<Object>& wheel : {frontLeftWheel, frontRightWheel})
        if (Object* w = wheel.get())
            w->transform().setLocalRotation(slerp(w->transform().localRotation(), target, t));
}

void LandController::onFixedStep() {
    auto* body = object().getComponent<Rigidbody>();
    if (!body) return;
    const float dt = world().clock().deltaTime();
    vec3 velocity{0};
    if (playing() && isMoving) {
        const float distance = glm::length(moveDirection);
        // A zero offset gives no velocity.
        if (distance > 0)
            velocity = moveDirection / distance * std::min(distance, kFullDriveSpeedDistance) *
                       moveSpeed * dt;
    } else {
        velocity = vec3{0, 0, 1} * freeSpeed * dt;
    }
    // A broken speed in the scene data (NaN, infinite) must not carry the body off to nowhere.
    if (!finite(velocity)) velocity = vec3{0};
    body->setVelocity(velocity);
}

void LandController::onCollisionEnter(Collider& other) {
    if (other.object().layer() == layers().byName("Enemy")) DestroyVehicle();
}

}  // namespace tf
