#include "level/bonus.h"

#include "level/game_camera.h"
#include "level/game_play.h"

namespace tf {

std::span<const char* const> enumNames(BonusType) {
    static constexpr const char* kNames[] = {"Star", "Speed", "Life"};
    return kNames;
}

const char* bonusTypeName(BonusType type) {
    const auto names = enumNames(BonusType{});
    const auto i = static_cast<size_t>(type);
    return i < names.size() ? names[i] : "?";
}

BonusDrop bonusDropOf(int r) {
    if (r >= 10 && r <= 12) return BonusDrop::Life;
    if (r == 30 || r == 31) return BonusDrop::Speed;
    if (r >= 50 && r <= 55) return BonusDrop::Stars;
    return BonusDrop::None;
}

void Bonus::describe(Fields& f) {
    f.pub("type", type);
    f.priv("isActive", isActive);
    f.priv("capsuleSize", capsuleSize);
    f.priv("gamePlay", gamePlay);
    f.priv("gameCamera", gameCamera);
}

void Bonus::onEnable() {}
void Bonus::onFrame() {}
void Bonus::GetBonus() {}
void Bonus::AddBonusFeature() {}
float Bonus::capsuleRadius() const {
    return 0;
}
void Bonus::emit(const char*) const {}

}  // namespace tf
