// A ray against one shape. A shape that holds the ray's origin is not hit: a ray that starts
// inside a collider sees past it, as the hit line of a projectile inside a wide trigger must.
#pragma once

#include <optional>

#include "platform/math/math.h"

namespace tf {

struct Shape;

struct ShapeHit {
    float distance = 0;  // along the ray
    vec3 normal{0};      // the surface's outward normal where the ray enters
};

// `direction` is unit length; `maxDistance` may be infinite.
std::optional<ShapeHit> rayCast(const Shape& shape, vec3 origin, vec3 direction, float maxDistance);
// Strictly inside (a point on the surface is outside).
bool containsPoint(const Shape& shape, vec3 p);

}  // namespace tf
