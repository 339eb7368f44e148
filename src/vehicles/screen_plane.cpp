/*
 * Solves the ray equation for the plane's height, giving up wherever no finite point comes out.
 */
#include "vehicles/screen_plane.h"

#include <cmath>

#include "platform/render/camera.h"

namespace tf {

std::optional<vec3> pointOnPlane(const Camera& camera, vec2 screenPoint, float planeY) {
    const Ray ray = camera.screenPointToRay(screenPoint);
    // Written as a negated comparison so that a NaN direction is rejected too.
    if (!(std::abs(ray.direction.y) > 1e-6f)) return std::nullopt;
    const float distance = (planeY - ray.origin.y) / ray.direction.y;
    if (!(distance >= 0) || !std::isfinite(distance)) return std::nullopt;
    const vec3 point = ray.at(distance);
    if (!std::isfinite(point.x) || !std::isfinite(point.z)) return std::nullopt;
    return point;
}

}  // namespace tf
