// The narrow phase: whether two shapes touch, and how to part them.
//
// One routine per pairing of cores (rounded-rounded, rounded-box, box-box). Rounded shapes
// use exact closest points; boxes use the separating-axis test, which is exact for whether
// they overlap and gives the axis of least penetration as the way out. That axis is all the
// solver needs: bodies here only ever slide out of each other, they never tumble.
#pragma once

#include <optional>

#include "platform/math/math.h"

namespace tf {

struct Shape;

struct Contact {
    vec3 normal{0, 1, 0};  // unit; moving `a` along it parts the pair
    float depth = 0;       // penetration; negative: the gap between shapes that nearly touch
};

// The contact of `a` with `b` when they overlap or are at most `margin` apart.
std::optional<Contact> collide(const Shape& a, const Shape& b, float margin = 0);
inline bool overlaps(const Shape& a, const Shape& b) {
    return collide(a, b, 0).has_value();
}

}  // namespace tf
