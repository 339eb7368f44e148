// Aircraft steering: the aircraft follows a finger's drag relative to where the finger went
// down (it never jumps under the finger), drifts with the scroll while no finger is down, and
// banks into sideways motion. The camera's bound colliders, not this class, keep it in view.
#pragma once

#include <optional>

#include "platform/math/math.h"
#include "vehicles/base_controller.h"

namespace tf {

struct Touch;

class AirController : public BaseController {
  public:
    float moveSpeed = 500;

    void describe(Fields& f) override;
    void onStart() override;
    void onFrame() override;
    void onFixedStep() override;
    void onCollisionEnter(Collider& other) override;

  private:
    bool playing() const;
    // Where the screen point's ray meets the horizontal plane through the aircraft, exactly on
    // that plane; nothing when the ray never reaches it in front of the camera (a pointer far
    // above the window, a huge script coordinate).
    std::optional<vec3> getWorldPoint(vec2 screenPoint) const;
    void ChangeRotation();
    void handleTouch(const Touch& touch);

    float rotationSpeed = 10;
    float maxAngle = 20;
    vec3 movePoint{0};
    vec3 oldPoint{0};
    vec3 currentPoint{0};
    bool isMoving = false;
    // False while the finger's last point missed the plane: the drag has no point to move from,
    // so the next point that hits starts it afresh instead of jumping.
    bool oldPointKnown_ = false;
};

}  // namespace tf
