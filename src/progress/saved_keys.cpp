/*
 * Builds the numbered vehicle and upgrade keys, the second extending the first, and reads the
 * sound and music switches afresh on each call.
 */
#include "progress/saved_keys.h"

#include "platform/store/store.h"

namespace tf {

std::string vehicleKey(int vehicle) {
    return "Vehicle" + std::to_string(vehicle);
}

std::string upgradeKey(int vehicle, int upgrade) {
    return vehicleKey(vehicle) + "Upgrade" + std::to_string(upgrade);
}

bool soundOn(const Store& store) {
    return store.get(kSound, kSoundDefault) == 1;
}
bool musicOn(const Store& store) {
    return store.get(kMusic, kMusicDefault) == 1;
}

}  // namespace tf
