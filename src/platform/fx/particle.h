// One live particle, as the simulation keeps it and the renderer reads it. Hot loop data: the
// simulation walks these every frame, so they stay small and flat.
#pragma once

#include <cstdint>

#include "platform/math/math.h"

namespace tf {

struct Particle {
    vec3 position{0};  // world space, for drawing
    vec3 local{0};     // in the simulation space: the world, or the emitter's object
    vec3 velocity{0};  // units per second, in the simulation space
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;
    Color color;
    // The simulation's note: the first of the effect's steps not yet applied to this
    // particle's motion (ParticleSystem keeps the steps until every particle has had them).
    uint32_t since = 0;
};

}  // namespace tf
