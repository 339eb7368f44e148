// A half-line in world space: where a screen point looks, where a query searches.
#pragma once

#include "platform/math/math.h"

namespace tf {

struct Ray {
    vec3 origin{0};
    vec3 direction{0, 0, 1};  // unit length
    vec3 at(float distance) const { return origin + direction * distance; }
};

}  // namespace tf
