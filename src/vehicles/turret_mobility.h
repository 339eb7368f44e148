// The kinds of ground vehicle and gun boat, and which of a kind's turrets the aim finger turns
// at an upgrade level. A tank's turrets all turn; a gun boat's bow turret always turns, and the
// others join as upgrades are bought. The four-turret boat's stern turret turns only at upgrade
// 4 exactly: at upgrade 5 it carries homing rockets, launched ahead over the bow, that find
// their own targets.
#pragma once

#include <cstdint>
#include <span>

namespace tf {

enum class VehicleType : int32_t { Land = 0, Water2Cannons = 1, Water4Cannons = 2 };

std::span<const char* const> enumNames(VehicleType);

// Whether turret `cannonID` (0, 1, 2, ...) of a vehicle of `type` at `upgrade` turns with the
// aim; a turret that does not keeps the pose its parent gives it.
bool isCannonMovable(VehicleType type, int upgrade, int cannonID);

}  // namespace tf
