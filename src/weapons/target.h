// The side a projectile hurts. Each projectile tests only its own side's layer, so enemy fire
// never hurts enemies and the player's fire never hurts the vehicle.
#pragma once

#include <cstdint>
#include <span>

namespace tf {

enum class Target : int32_t { Player = 0, Enemy = 1 };

std::span<const char* const> enumNames(Target);

}  // namespace tf
