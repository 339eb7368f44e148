/*
 * Builds store keys, maps levels to ranges and vehicles to prices, and works out from the saved
 * values what is open and what is played. The longest path is playedVehicle: level to range, range
 * to vehicle by the saved choice and ownership flag, vehicle to upgrade level. Nothing is cached
 * or written here.
 */
#include "menus/saved_keys.h"

#include <algorithm>

#include "platform/store/store.h"

namespace tf {

std::string vehicleKey(int vehicle) {
    return "Vehicle" + std::to_string(vehicle);
}

std::string upgradeKey(int vehicle, int upgrade) {
    return vehicleKey(vehicle) + "Upgrade" + std::to_string(upgrade);
}

std::optional<LevelRange> rangeOfLevel(int level) {
    for (const LevelRange& range : kLevelRanges)
        if (level >= range.firstLevel && level <= range.lastLevel) return range;
    return std::nullopt;
}

// Testing upper bounds alone is enough because the ranges ascend without gaps: 0 gives the first,
// 6 the second, 99 the third.
const LevelRange& playedRangeOfLevel(int level) {
    if (level <= kLevelRanges[0].lastLevel) return kLevelRanges[0];
    if (level <= kLevelRanges[1].lastLevel) return kLevelRanges[1];
    return kLevelRanges[2];
}

int vehiclePrice(int secondVehicle) {
    // Vehicle 4 gives index 1, so 7000; 0 gives -1, clamped to 0, so 5000; 8 gives 3, clamped to
    // 2, so 9000.
    int index = std::clamp(secondVehicle / 2 - 1, 0, static_cast<int>(kVehiclePrices.size()) - 1);
    return kVehiclePrices[static_cast<std::size_t>(index)];
}

int upgradePrice(int upgrade) {
    switch (upgrade) {
        case 1:
            return 1500;
        case 2:
            return 2000;
        case 3:
            return 3000;
        default:
            return 5000;
    }
}

bool isLevelUnlocked(const Store& store, int level) {
    // Tested before the subtraction, which would overflow for the lowest int.
    if (level <= 1) return true;
    return store.get(kCompleted, kCompletedDefault) >= level - 1;
}

int upgradeLevel(const Store& store, int vehicle) {
    int level = 0;
    for (int i = 1; i <= kUpgradeCount; ++i)
        if (store.get(upgradeKey(vehicle, i), kOwnedDefault) == 1) level = i;
    return level;
}

PlayedVehicle playedVehicle(const Store& store, int level) {
    const LevelRange& range = playedRangeOfLevel(level);
    // For level 7, choice 2 gives vehicle 4 if "Vehicle4" is 1, otherwise slot 1 and vehicle 3.
    bool second = store.get(kSelectedVehicle, kSelectedVehicleDefault) == 2 &&
                  store.get(vehicleKey(range.secondVehicle), kOwnedDefault) == 1;
    int vehicle = second ? range.secondVehicle : range.firstVehicle;
    return {second ? 2 : 1, vehicle, upgradeLevel(store, vehicle)};
}

bool soundOn(const Store& store) {
    return store.get(kSound, kSoundDefault) == 1;
}
bool musicOn(const Store& store) {
    return store.get(kMusic, kMusicDefault) == 1;
}

}  // namespace tf
