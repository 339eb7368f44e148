// Sparks, explosions and blasts are copies of their templates made at a point, upright (an
// effect has no heading of its own), and removed after a fixed delay of game time.
#pragma once

#include "platform/data/fields.h"
#include "platform/math/math.h"

namespace tf {

class World;
class Object;

// Sparks and explosions live 2 s (a bomb's explosion has its own, longer, life).
inline constexpr float kEffectLifetime = 2;

// The copy, or none when the template is missing.
Object* copyEffect(World& world, const TemplateRef& effect, vec3 at, float lifetime);

}  // namespace tf
