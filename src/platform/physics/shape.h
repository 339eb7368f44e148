// A collider's shape in world space, as the narrow phase and the queries see it.
//
// Spheres and capsules are one kind here: a segment swelled by a radius (a sphere's segment has
// both ends at its centre). That leaves three pairings to get right (rounded-rounded,
// rounded-box, box-box) instead of six, and a sphere is never a special case that drifts from
// the capsule it degenerates into.
#pragma once

#include "platform/math/math.h"

namespace tf {

struct Shape {
    enum class Kind : uint8_t { Rounded, Box };
    Kind kind = Kind::Rounded;
    // Rounded: the core segment and the radius around it.
    vec3 p0{0}, p1{0};
    float radius = 0;
    // Box: centre, unit axes and half extents along them.
    vec3 center{0};
    vec3 axis[3] = {kRight, kUp, kForward};
    vec3 half{0};

    static Shape sphere(vec3 c, float r);
    static Shape capsule(vec3 a, vec3 b, float r);
    static Shape box(vec3 c, quat rotation, vec3 halfExtents);

    bool isBox() const { return kind == Kind::Box; }
    Bounds bounds() const;
    // Box: a world point in the box's frame, and back.
    vec3 toLocal(vec3 world) const;
    vec3 toWorld(vec3 local) const;
};

}  // namespace tf
