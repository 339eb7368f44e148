// Closest points between the cores of shapes: the building blocks of contacts and queries.
#pragma once

#include "platform/math/math.h"

namespace tf {

struct Shape;

// The closest points of segments p0-p1 and q0-q1 (either may be a single point). Parallel
// segments give the pair nearest p0's end, so equal inputs give equal outputs.
void closestPointsOnSegments(vec3 p0, vec3 p1, vec3 q0, vec3 q1, vec3& onP, vec3& onQ);
vec3 closestPointOnSegment(vec3 a, vec3 b, vec3 p);
// The point of segment a-b (in the box's frame) nearest a box of half extents `half` centred
// at the origin, and the squared distance from it to the box (0 where the segment meets it).
vec3 closestPointOfSegmentToBox(vec3 a, vec3 b, vec3 half, float& distanceSquared);
// Squared distance from a point to a box at the origin (0 inside).
float distanceSquaredToBox(vec3 p, vec3 half);

}  // namespace tf
