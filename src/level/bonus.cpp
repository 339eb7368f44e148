#include "level/bonus.h"

#include <algorithm>

#include "level/game_camera.h"
#include "level/game_play.h"
#include "platform/anim/tweens.h"
#include "platform/audio/sound_source.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/layers.h"
#include "platform/fx/glow.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/store.h"
#include "progress/saved_keys.h"
#include "vehicles/base_controller.h"

namespace tf {

namespace {

constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.6f;
// The capsule's radius stays a little inside the model, so a vehicle brushing its edge passes.
constexpr float kRadiusInset = 0.1f;
// How far behind the lower edge of the view, at its own depth, a pickup may fall before it is
// lost.
constexpr float kMissMargin = 2;
constexpr int kStarValue = 5;
// A collected pickup stays (invisible) until its collection sound has played out.
constexpr float kCollectedRemoval = 1.5f;
constexpr float kMissedRemoval = 1;

}  // namespace

std::span<const char* const> enumNames(BonusType) {
    static constexpr const char* kNames[] = {"Star", "Speed", "Life"};
    return kNames;
}

const char* bonusTypeName(BonusType type) {
    const auto names = enumNames(BonusType{});
    const auto i = static_cast<size_t>(type);
    return i < names.size() ? names[i] : "?";
}

void Bonus::describe(Fields& f) {
    f.pub("type", type);
    f.priv("isActive", isActive);
    f.priv("capsuleSize", capsuleSize);
    f.priv("gamePlay", gamePlay);
    f.priv("gameCamera", gameCamera);
}

void Bonus::onEnable() {
    World& w = world();
    gamePlay = Ref<GamePlay>(w.findComponent<GamePlay>());
    gameCamera = Ref<GameCamera>(w.findComponent<GameCamera>());
    isActive = true;
    // One pulse for the pickup's whole life: enabled again, it keeps the one it has rather than
    // stacking a second that would start from a half-grown scale.
    if (Tweens* tweens = w.system<Tweens>(); tweens && !tweens->isTweening(object()))
        tweens->scale(object(), transform().localScale() * kPulseScale, kPulseSeconds,
                      TweenOptions::backAndForth());
}

float Bonus::capsuleRadius() const {
    const auto* renderer = object().getComponentInChildren<MeshRenderer>();
    if (!renderer) return 0;
    const Bounds b = renderer->bounds();
    // A model narrower than the inset would give a negative radius, which the overlap test
    // must never see.
    return std::max(0.0f, (b.max.x - b.min.x) * 0.5f - kRadiusInset);
}

void Bonus::onFrame() {
    if (!isActive) return;
    World& w = world();
    const vec3 p = transform().position();

    if (PhysicsWorld* physics = w.system<PhysicsWorld>()) {
        const auto touching = physics->overlapCapsule(p + capsuleSize, p - capsuleSize,
                                                      capsuleRadius(), layers().mask({"Player"}));
        if (!touching.empty()) GetBonus();
    }
    // Collected in this frame, it is no longer there to be missed: a star would otherwise pay
    // both its earned and its lost stars, and the removal would cut its collection sound.
    if (!isActive) return;

    const GameCamera* camera = gameCamera.get();
    if (!camera || !(p.z < camera->getLowerBound(p) - kMissMargin)) return;
    isActive = false;
    emit("pickup missed");
    if (type == BonusType::Star)
        if (GamePlay* gp = gamePlay.get()) gp->AddLostStars(kStarValue);
    w.remove(object(), kMissedRemoval);
}

void Bonus::GetBonus() {
    if (!isActive) return;
    isActive = false;
    World& w = world();

    if (auto* renderer = object().getComponentInChildren<MeshRenderer>())
        renderer->setEnabled(false);
    if (auto* glow = object().getComponentInChildren<Glow>()) glow->setOn(false);
    if (auto* sound = object().getComponentInChildren<SoundSource>())
        if (soundOn(w.store())) sound->play();

    emit("pickup collected");
    AddBonusFeature();
    w.remove(object(), kCollectedRemoval);
}

void Bonus::AddBonusFeature() {
    GamePlay* gp = gamePlay.get();
    if (!gp) return;
    switch (type) {
        case BonusType::Star:
            gp->AddEarnedStars(kStarValue);
            break;
        case BonusType::Speed:
            if (BaseController* player = gp->getPlayer()) player->IncreaseFireSpeed();
            gp->IncreaseSpeedBonus();
            break;
        case BonusType::Life:
            if (BaseController* player = gp->getPlayer()) player->IncreaseLife();
            gp->IncreaseLifeBonus();
            break;
    }
}

void Bonus::emit(const char* event) const {
    EventLog& log = world().events();
    if (log.enabled()) log.emit(event, {{"kind", bonusTypeName(type)}});
}

}  // namespace tf
