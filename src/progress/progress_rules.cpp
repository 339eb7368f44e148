/*
 * Answers questions about levels, prices and the played vehicle from fixed tables and the saved
 * keys, and writes wins and purchases back. Nothing is cached: each function works on the store
 * passed to it, so a win or purchase shows in the next query. Both kinds of purchase end in
 * buyWithStars, and the merge rules at the end must stay in step with how the other functions
 * write each key.
 */
#include "progress/progress_rules.h"

#include <algorithm>
#include <limits>

#include "platform/store/store.h"

namespace tf {

std::optional<LevelRange> rangeOfLevel(int level) {
    for (const LevelRange& range : kLevelRanges)
        if (level >= range.firstLevel && level <= range.lastLevel) return range;
    return std::nullopt;
}

const LevelRange& playedRangeOfLevel(int level) {
    // Only upper ends are compared, so the table must stay in ascending order: level 0 lands in
    // the first range, 7 in the second, 40 in the third.
    if (level <= kLevelRanges[0].lastLevel) return kLevelRanges[0];
    if (level <= kLevelRanges[1].lastLevel) return kLevelRanges[1];
    return kLevelRanges[2];
}

int vehiclePrice(int secondVehicle) {
    // Vehicle 4 gives 4 / 2 - 1 = 1, so 7000; vehicle 0 gives -1, clamped to 0, so 5000.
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
    // Level 7 has vehicles 3 and 4: with selection 2 and "Vehicle4" at 1, vehicle 4 is played with
    // its own upgrades.
    bool second = store.get(kSelectedVehicle, kSelectedVehicleDefault) == 2 &&
                  store.get(vehicleKey(range.secondVehicle), kOwnedDefault) == 1;
    int vehicle = second ? range.secondVehicle : range.firstVehicle;
    return {second ? 2 : 1, vehicle, upgradeLevel(store, vehicle)};
}

std::optional<int> qualityPresetOf(int step) {
    constexpr int kLowestPreset = 6;
    if (step < 0 || step > 2) return std::nullopt;
    return kLowestPreset + step;
}

int32_t saturatingAdd(int32_t a, int32_t b) {
    // Summed in 64 bits, where two 32-bit values cannot overflow: 2147483647 + 1 is then clamped
    // to 2147483647.
    const int64_t sum = int64_t{a} + int64_t{b};
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

WinRecord recordWin(Store& store, int level, int32_t earnedStars) {
    WinRecord written;
    // With 7 completed, winning level 3 leaves written.completed empty, yet its stars are still
    // added below.
    if (store.get(kCompleted, kCompletedDefault) < level) {
        store.set(kCompleted, level);
        written.completed = level;
    }
    written.stars = saturatingAdd(store.get(kStars, kStarsDefault), earnedStars);
    written.starsEarned = saturatingAdd(store.get(kStarsEarned, kStarsEarnedDefault), earnedStars);
    store.set(kStars, written.stars);
    store.set(kStarsEarned, written.starsEarned);
    return written;
}

bool buyWithStars(Store& store, std::string_view key, int price) {
    const int balance = store.get(kStars, kStarsDefault);
    if (balance < price) return false;
    store.set(kStars, balance - price);
    store.set(key, 1);
    return true;
}

bool buyVehicle(Store& store, int secondVehicle) {
    return buyWithStars(store, vehicleKey(secondVehicle), vehiclePrice(secondVehicle));
}

UpgradePurchase buyUpgrade(Store& store, int vehicle, int upgrade) {
    // A purchase depends on the flags, so they are tested for 1 exactly.
    if (store.get(upgradeKey(vehicle, upgrade), kOwnedDefault) == 1)
        return UpgradePurchase::AlreadyOwned;
    // Upgrade 1 has no predecessor, so it skips the lookup of an upgrade 0 flag.
    if (upgrade != 1 && store.get(upgradeKey(vehicle, upgrade - 1), kOwnedDefault) != 1)
        return UpgradePurchase::NoPreviousUpgrade;
    if (!buyWithStars(store, upgradeKey(vehicle, upgrade), upgradePrice(upgrade)))
        return UpgradePurchase::NotEnoughStars;
    return UpgradePurchase::Bought;
}

MergeRule savedKeyMergeRule(std::string_view key) {
    if (key == kStars || key == kStarsEarned) return MergeRule::Counter;
    if (key == kCompleted) return MergeRule::Largest;
    for (const LevelRange& range : kLevelRanges)
        if (key == vehicleKey(range.secondVehicle)) return MergeRule::Largest;
    // Compares against all 30 upgrade keys; one for a vehicle above 6 would fall through to
    // Latest.
    for (int vehicle = 1; vehicle <= 6; ++vehicle)
        for (int upgrade = 1; upgrade <= kUpgradeCount; ++upgrade)
            if (key == upgradeKey(vehicle, upgrade)) return MergeRule::Largest;
    return MergeRule::Latest;
}

}  // namespace tf
