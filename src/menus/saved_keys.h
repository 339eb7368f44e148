// Everything the game remembers between runs: the keys of the settings store, the default
// every reader uses for a key never written, and the numbering and prices that the menus and
// the levels share.
//
// There is deliberately no wrapper with state of its own: every reader reads the store at the
// moment it needs a value, so a change in the settings panel applies at the next use anywhere.
// The helpers below only compute from the store they are given.
//
// Flags ("Vehicle2", "Vehicle3Upgrade2", ...) hold 0 or 1. The rules that decide what is
// played test them for equality with 1; a display may test for "not 0". The game writes only
// 0 and 1, so the two agree on every file it wrote itself.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tf {

class Store;

inline constexpr std::string_view kCompleted = "completed";  // highest level won; never lowered
inline constexpr std::string_view kStars = "Stars";          // spendable balance
inline constexpr std::string_view kStarsEarned = "stars_earned";  // total ever won
inline constexpr std::string_view kSelectedLevel = "selected_level";
inline constexpr std::string_view kSelectedVehicle = "selected_vehicle";  // 1 first, 2 second
inline constexpr std::string_view kQuality = "quality";                   // 0 lowest .. 2 highest
inline constexpr std::string_view kSound = "sound";                       // 1 on, else off
inline constexpr std::string_view kMusic = "music";                       // 1 on, else off

inline constexpr int kCompletedDefault = 0;
inline constexpr int kStarsDefault = 0;
inline constexpr int kStarsEarnedDefault = 0;
inline constexpr int kSelectedLevelDefault = 1;
inline constexpr int kSelectedVehicleDefault = 1;
inline constexpr int kQualityDefault = 2;
inline constexpr int kSoundDefault = 1;
inline constexpr int kMusicDefault = 1;
inline constexpr int kOwnedDefault = 0;  // vehicle ownership and upgrade flags

// Sound effects and music play only while their setting equals 1, read at the moment of
// playing; any other value counts as off.
bool soundOn(const Store& store);
bool musicOn(const Store& store);

inline constexpr int kLevelCount = 15;
inline constexpr int kUpgradeCount = 5;  // per vehicle, numbered 1 to 5

// "Vehicle" + n: the ownership flag of a second vehicle (2, 4, 6). First vehicles have none.
std::string vehicleKey(int vehicle);
// "Vehicle" + n + "Upgrade" + i, numbers in plain decimal.
std::string upgradeKey(int vehicle, int upgrade);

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

}  // namespace tf
