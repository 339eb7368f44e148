#include "platform/render/frustum.h"

namespace tf {

Frustum::Frustum(const mat4& m) {
    // Rows of the clip matrix: inside is -w <= x, y, z <= w (OpenGL clip space).
    const vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (vec4& p : planes_) {
        const float len = glm::length(vec3(p));
        if (len > 0) p /= len;
    }
    for (size_t i = 0; i < planes_.size(); ++i) {
        a_[i] = planes_[i].x;
        b_[i] = planes_[i].y;
        c_[i] = planes_[i].z;
        d_[i] = planes_[i].w;
    }
}

bool Frustum::contains(vec3 q) const {
    for (const vec4& p : planes_)
        if (p.x * q.x + p.y * q.y + p.z * q.z + p.w < 0) return false;
    return true;
}

}  // namespace tf
