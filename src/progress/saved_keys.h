// Everything the game remembers between runs lives under these keys of the settings store,
// each with the default every reader uses while the key has never been written.
//
// There is deliberately no wrapper with state of its own: every reader reads the store at the
// moment it needs a value, so a change in the settings panel applies at the next use anywhere.
// What is decided from the keys (ranges, prices, unlocks, the played vehicle, a win's update)
// is in progress_rules.h.
//
// Flags ("Vehicle2", "Vehicle3Upgrade2", ...) hold 0 or 1. The rules that decide what is
// played test them for equality with 1; a display may test for "not 0". The game writes only
// 0 and 1, so the two agree on every file it wrote itself.
#pragma once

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

// "Vehicle" + n: the ownership flag of a second vehicle (2, 4, 6). First vehicles have none.
std::string vehicleKey(int vehicle);
// "Vehicle" + n + "Upgrade" + i, numbers in plain decimal.
std::string upgradeKey(int vehicle, int upgrade);

}  // namespace tf
