/*
 * Answers from fixed rules for each kind, keeping no state between calls.
 */
#include "vehicles/turret_mobility.h"

namespace tf {

// Indexed by enumerator value; static storage keeps the span valid after the return.
std::span<const char* const> enumNames(VehicleType) {
    static constexpr const char* kNames[] = {"Land", "Water2Cannons", "Water4Cannons"};
    return kNames;
}

bool isCannonMovable(VehicleType type, int upgrade, int cannonID) {
    if (cannonID < 0) return false;
    switch (type) {
        case VehicleType::Land:
            return true;
        case VehicleType::Water2Cannons:
            return cannonID == 0 || upgrade >= 3;
        case VehicleType::Water4Cannons:
            switch (cannonID) {
                case 0:
                case 1:
                    return true;
                case 2:
                    return upgrade >= 2;
                case 3:
                    return upgrade == 4;
                default:
                    return false;
            }
    }
    // Reached only when type holds none of the three enumerators, since every case returns.
    return false;
}

}  // namespace tf
