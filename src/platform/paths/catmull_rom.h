// One segment of a centripetal Catmull-Rom spline: the curve from p1 to p2, shaped by their
// neighbours p0 and p3.
//
// Centripetal rather than uniform: the uniform kind overshoots and can loop on itself where
// control points are unevenly spaced, and level designers place path points wherever the
// scenery needs them. The centripetal knots (square root of the chord lengths) keep every
// segment free of cusps and self-crossings, at the cost of a few square roots per segment,
// paid once when a path is sampled.
//
// The segment is written as a cubic Hermite curve over t in [0, 1] so that the point and the
// derivative come from the same four coefficients.
#pragma once

#include "platform/math/math.h"

namespace tf {

struct CatmullRomSegment {
    vec3 a, b, c, d;  // point(t) = a + b t + c t^2 + d t^3

    // p1 and p2 must differ; the neighbours may equal them.
    static CatmullRomSegment through(vec3 p0, vec3 p1, vec3 p2, vec3 p3);

    vec3 point(float t) const { return a + t * (b + t * (c + t * d)); }
    vec3 derivative(float t) const { return b + t * (2.0f * c + t * 3.0f * d); }
};

}  // namespace tf
