// What a ray or line cast reports: the nearest collider met, where, and its surface there.
#pragma once

#include "platform/math/math.h"

namespace tf {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    vec3 point{0};
    float distance = 0;  // from the ray's origin
    vec3 normal{0};      // outward, where the ray enters
};

}  // namespace tf
