/*
 * Builds world-space shapes, bounds them and converts points to and from a box's frame. A sphere
 * is a capsule whose ends coincide, so both share one path.
 */
#include "platform/physics/shape.h"

namespace tf {

Shape Shape::sphere(vec3 c, float r) {
    return capsule(c, c, r);
}

Shape Shape::capsule(vec3 a, vec3 b, float r) {
    Shape s;
    s.kind = Kind::Rounded;
    s.p0 = a;
    s.p1 = b;
    s.radius = r;
    s.center = (a + b) * 0.5f;
    return s;
}

Shape Shape::box(vec3 c, quat rotation, vec3 halfExtents) {
    Shape s;
    s.kind = Kind::Box;
    s.center = c;
    s.axis[0] = rotation * kRight;
    s.axis[1] = rotation * kUp;
    s.axis[2] = rotation * kForward;
    s.half = halfExtents;
    return s;
}

Bounds Shape::bounds() const {
    if (kind == Kind::Rounded) {
        const vec3 r(radius);
        return {glm::min(p0, p1) - r, glm::max(p0, p1) + r};
    }
    // The box's reach along each world axis is the sum of its half axes projected on it.
    vec3 reach(0);
    // Absolute values make every half axis add to the reach. Half extents of 1 turned 45 degrees
    // about up reach about 1.41 along x and z.
    for (int i = 0; i < 3; ++i) reach += glm::abs(axis[i]) * half[i];
    return {center - reach, center + reach};
}

vec3 Shape::toLocal(vec3 world) const {
    const vec3 d = world - center;
    // Dot products suffice as the inverse rotation because the axes are unit length and
    // perpendicular.
    return {glm::dot(d, axis[0]), glm::dot(d, axis[1]), glm::dot(d, axis[2])};
}

vec3 Shape::toWorld(vec3 local) const {
    return center + axis[0] * local.x + axis[1] * local.y + axis[2] * local.z;
}

}  // namespace tf
