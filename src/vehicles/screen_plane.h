// Where a finger points on a horizontal plane: the ray from a camera through a screen point
// (pixels) meets the plane y = planeY. No answer when the ray runs parallel to the plane or
// meets it behind the camera.
#pragma once

#include <optional>

#include "platform/math/math.h"

namespace tf {

class Camera;

std::optional<vec3> pointOnPlane(const Camera& camera, vec2 screenPoint, float planeY);

}  // namespace tf
