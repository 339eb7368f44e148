#include "vehicles/air_controller.h"

#include <algorithm>
#include <cmath>

#include "enemies/enemy_lookups.h"
#include "enemies/level_link.h"
#include "enemies/simple_fly_enemy.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "vehicles/screen_plane.h"

namespace tf {

namespace {
// Full steering speed from this far from the move point; proportionally less closer in.
constexpr float kFullSpeedDistance = 0.55f;
// Sideways speeds up to this count as level flight.
constexpr float kLevelFlightSpeed = 0.1f;

// A contact that destroys the aircraft at once, without any life loss.
// Armed fliers and bombers derive from the simple flier, so one lookup finds all three.
bool touchesFlyingEnemy(const Collider& other) {
    return touchesEnemyOfKind<SimpleFlyEnemy>(other);
}
}  // namespace

void AirController::describe(Fields& f) {
    BaseController::describe(f);
    f.pub("moveSpeed", moveSpeed);
    f.priv("rotationSpeed", rotationSpeed);
    f.priv("maxAngle", maxAngle);
    f.priv("movePoint", movePoint);
    f.priv("oldPoint", oldPoint);
    f.priv("currentPoint", currentPoint);
    f.priv("isMoving", isMoving);
}

bool AirController::playing() const {
    return gamePlay && gamePlay->isPlaying();
}

void AirController::onStart() {
    // freeSpeed is still 0 here (InitVehicle sets it when play starts): the aircraft waits at
    // rest.
    if (auto* body = object().getComponent<Rigidbody>())
        body->setVelocity(vec3{0, 0, 1} * freeSpeed * world().clock().deltaTime());
}

void AirController::onFrame() {
    ChangeRotation();
    if (!playing()) return;
    // Every touch of the frame works on the same shared points, in the platform's order: a
    // second finger's Began restarts the drag from the aircraft, lifting either finger ends it.
    for (const Touch& touch : world().input().touches()) handleTouch(touch);
}

void AirController::handleTouch(const Touch& touch) {
    switch (touch.phase) {
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            isMoving = false;
            break;
        case TouchPhase::Began: {
            movePoint = transform().position();
            isMoving = true;
            const auto hit = getWorldPoint(touch.position);
            oldPointKnown_ = hit.has_value();
            if (hit) oldPoint = *hit;
            break;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            // A finger held still still moves the move point: the ground under it scrolls.
            // A point that misses the plane leaves the move point where it is: taking the
            // world's origin for it would pull the aircraft toward the origin for good.
            const auto hit = getWorldPoint(touch.position);
            if (!hit) {
                oldPointKnown_ = false;
                break;
            }
            currentPoint = *hit;
            if (oldPointKnown_) movePoint = movePoint + (currentPoint - oldPoint);
            oldPoint = currentPoint;
            oldPointKnown_ = true;
            break;
        }
    }
}

std::optional<vec3> AirController::getWorldPoint(vec2 screenPoint) const {
    Camera* camera = Camera::main(world());
    if (!camera) return std::nullopt;
    const float planeY = transform().position().y;
    auto point = pointOnPlane(*camera, screenPoint, planeY);
    // On the plane by definition: far out the ray's rounding would otherwise tilt the drag
    // and lift the aircraft out of its plane.
    if (point) point->y = planeY;
    return point;
}

void AirController::ChangeRotation() {
    auto* body = object().getComponent<Rigidbody>();
    if (!body) return;
    const float vx = body->velocity().x;
    const float t = std::min(world().clock().deltaTime() * rotationSpeed, 1.0f);
    const quat current = body->rotation();
    quat next;
    // Bank into the turn: moving toward +x lowers the wing on the +x side (a roll of −maxAngle
    // about z). Targets carry no yaw or pitch: the aircraft always faces +z.
    if (vx > kLevelFlightSpeed)
        next = slerp(current, angleAxis(-maxAngle, vec3{0, 0, 1}), t);
    else if (vx < -kLevelFlightSpeed)
        next = slerp(current, angleAxis(maxAngle, vec3{0, 0, 1}), t);
    else
        next = nlerp(current, quat(1, 0, 0, 0), t);
    body->moveRotation(next);
}

void AirController::onFixedStep() {
    if (!playing()) return;
    auto* body = object().getComponent<Rigidbody>();
    if (!body) return;
    const float dt = world().clock().deltaTime();
    vec3 velocity{0};
    if (isMoving) {
        const vec3 d = movePoint - transform().position();
        const float distance = glm::length(d);
        // No forward part is added: the move point advances with the scroll on its own. A zero
        // offset gives no velocity.
        if (distance > 0)
            velocity = d / distance * std::min(distance, kFullSpeedDistance) * moveSpeed * dt;
    } else {
        velocity = vec3{0, 0, 1} * freeSpeed * dt;
    }
    // A broken speed in the scene data (NaN, infinite) must not carry the body off to nowhere.
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z))
        velocity = vec3{0};
    body->setVelocity(velocity);
}

void AirController::onCollisionEnter(Collider& other) {
    if (touchesFlyingEnemy(other)) DestroyVehicle();
}

}  // namespace tf
