// The rules of progress, decided from the saved keys: the fifteen levels in three ranges of
// five, the two vehicles of each range, the prices, which levels are open, which vehicle and
// upgrade a level is played with, and what a win adds. The menus and the level share them, so
// each rule is written once, here, and reads the store it is given at the moment it is asked.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/store/store.h"
#include "progress/saved_keys.h"

namespace tf {

inline constexpr int kLevelCount = 15;
inline constexpr int kUpgradeCount = 5;  // per vehicle, numbered 1 to 5

// Five levels per range, two vehicles per range: the first always available, the second
// bought once with stars.
struct LevelRange {
    int number;  // 1 to 3
    int firstLevel, lastLevel;
    int firstVehicle, secondVehicle;
};

inline constexpr std::array<LevelRange, 3> kLevelRanges{{
    {1, 1, 5, 1, 2},
    {2, 6, 10, 3, 4},
    {3, 11, 15, 5, 6},
}};

// None for a level outside 1 to 15: callers that meet one decide for themselves.
std::optional<LevelRange> rangeOfLevel(int level);
// The range a level is played in: below 1 counts as the first range, above 15 as the last,
// as the level setup does with its scene index.
const LevelRange& playedRangeOfLevel(int level);

// Prices of the second vehicles, indexed by (second vehicle number / 2) - 1.
inline constexpr std::array<int, 3> kVehiclePrices{5000, 7000, 9000};
// The price of a second vehicle; a number off the table takes the nearest entry, so no number
// reads outside it and none is free.
int vehiclePrice(int secondVehicle);

// 1500, 2000, 3000 for upgrades 1 to 3; 5000 for any other number.
int upgradePrice(int upgrade);

// Level 1 (and anything below it) is always open; level L once level L - 1 has been won.
bool isLevelUnlocked(const Store& store, int level);

// The highest upgrade i in 1 to 5 whose flag is 1, or 0. A gap does not stop the scan: a
// vehicle with only upgrade 3 recorded plays at level 3.
int upgradeLevel(const Store& store, int vehicle);

struct PlayedVehicle {
    int slot;     // 1 = the range's first vehicle, 2 = its second
    int vehicle;  // 1 to 6
    int upgrade;  // 0 to 5
};

// The vehicle a level is played with. "selected_vehicle" = 2 gives the range's second vehicle
// only while its ownership flag is 1; any other value, or an unbought second vehicle, gives the
// first. The menus never select an unbought vehicle, but a hand-edited or stale file could,
// and that must not hand out a vehicle nobody paid for.
PlayedVehicle playedVehicle(const Store& store, int level);

// The rendering preset a saved quality step picks (0, 1, 2 give 6, 7, 8); none for any other
// value, which leaves the quality as it is.
std::optional<int> qualityPresetOf(int step);

// Saved totals never wrap round to a negative balance: they stop at the largest (or lowest)
// value the store can hold.
int32_t saturatingAdd(int32_t a, int32_t b);

// What a win wrote: "completed" only when it rose, the two star totals always.
struct WinRecord {
    std::optional<int32_t> completed;
    int32_t stars;
    int32_t starsEarned;
};

// A won level raises "completed" to its number (replaying an earlier level never lowers it)
// and adds the stars earned in it to the balance and to the total ever earned. A lost level
// writes nothing, so there is no rule for it.
WinRecord recordWin(Store& store, int level, int32_t earnedStars);

// Spends `price` stars on the flag `key`: refused, writing nothing, while "Stars" is below the
// price (a balance equal to the price is enough); otherwise the balance drops by the price and
// then the flag becomes 1, with nothing between the read of the balance and the two writes.
// So the balance never goes below 0.
bool buyWithStars(Store& store, std::string_view key, int price);

// Buying the second vehicle of a range (2, 4 or 6) at its price.
bool buyVehicle(Store& store, int secondVehicle);

// How a press on an upgrade ends, the reasons tested in this order: an upgrade already bought
// does nothing; one whose previous upgrade of the same vehicle is missing is refused for that,
// even when the balance would cover it; then one the balance does not cover.
enum class UpgradePurchase { AlreadyOwned, NoPreviousUpgrade, NotEnoughStars, Bought };
UpgradePurchase buyUpgrade(Store& store, int vehicle, int upgrade);

// How two runs saving one settings file meet (Store::setMergeRules): the star totals add each
// run's change (a win adds, a purchase subtracts, never below 0); "completed", the ownership
// and the upgrade flags only ever grow, so the larger value wins; every other key takes the
// value the saving run wrote.
MergeRule savedKeyMergeRule(std::string_view key);

}  // namespace tf
