// Ground vehicle and gun boat steering, with two fingers doing two jobs at once:
//   - the player touch, a finger that goes down on the vehicle's grab area (a collider tagged
//     "Controls"), drives the vehicle toward the point under it once it has moved 15 pixels
//     from where it went down (a tap on the vehicle does not move it);
//   - the aim touch, a finger that goes down anywhere else, turns the turrets toward the point
//     under it, each from its own position, and they keep that world direction after it lifts,
//     whatever the hull does beneath them.
// A finger that goes down on a pickup collects it and takes no other role; a third finger
// changes nothing. The hull turns smoothly toward where it drives and back to face ahead when
// it stops steering; the front wheels steer ±15°. Unsteered it keeps pace with the scroll, and
// after the end marker it drives off ahead at the raised free speed. It is destroyed on
// touching an enemy or once it falls more than 1.2 units behind the view's lower edge.
//
// Which turrets turn depends on the kind and the upgrade (vehicles/turret_mobility.h); one that
// does not keeps the pose its parent gives it. A finger whose ray misses the vehicle's plane (it
// points above the horizon) leaves the drive point and the turret directions as they were,
// rather than sending the vehicle to the world's origin. A template without a grab area cannot
// be steered and one without turrets cannot aim; each says so in one log line and plays on.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "vehicles/base_controller.h"
#include "vehicles/turret_mobility.h"

namespace tf {

class ScrollingView;
struct Touch;

class LandController : public BaseController {
  public:
    VehicleType vehicleType = VehicleType::Land;
    float moveSpeed = 500;
    float rotationSpeed = 10;  // hull turning rate, per second
    // The turrets; the index is the turret's id.
    std::vector<Ref<Object>> cannonObjects;
    Ref<Object> frontLeftWheel;
    Ref<Object> frontRightWheel;
    bool rotateWheels = true;

    void describe(Fields& f) override;
    void onStart() override;
    void onFrame() override;
    void onFixedStep() override;
    void onCollisionEnter(Collider& other) override;

  private:
    bool playing() const;
    void handleTouch(const Touch& touch);
    void touchBegan(const Touch& touch);
    void playerTouchMoved(const Touch& touch);
    // Every turret's direction from the point under the aim finger.
    void aimFrom(vec2 screenPoint);
    bool isCannonMovable(int cannonID) const;
    void RotateCannons();
    void ChangeRotation(vec3 direction, float speed);
    void RotateFrontWheelsY(float angleY);
    void reportMissingParts();

    // The point under a finger on the plane through the vehicle.
    std::optional<vec3> getMovePosition(vec2 screenPoint);
    // The horizontal direction from a turret to the point under a finger, on the plane through
    // the turret; none when the ray misses it or the point lies right under the turret.
    std::optional<vec3> getDirection(vec2 screenPoint, const Object& turret);

    float frontWheelsRotationSpeed = 10;
    vec3 movePosition{0};
    bool isMoving = false;
    std::vector<vec3> cannonDirections;
    vec3 moveDirection{0};
    int32_t playerTouchID = -1;
    int32_t worldTouchID = -1;
    vec2 touchStartPoint{0};
    Ref<ScrollingView> cam;
};

}  // namespace tf
