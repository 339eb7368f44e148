#include "vehicles/base_controller.h"

#include "enemies/enemy_lookups.h"
#include "enemies/fly_enemy.h"
#include "enemies/level_link.h"
#include "enemies/scrolling_view.h"
#include "enemies/static_enemy.h"
#include "platform/anim/tweens.h"
#include "platform/audio/sound_source.h"
#include "platform/core/world.h"
#include "platform/fx/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/store.h"
#include "progress/saved_keys.h"
#include "vehicles/life_bar.h"
#include "weapons/bomb.h"
#include "weapons/cannon_holder.h"
#include "weapons/effect_copy.h"

namespace tf {

namespace {
constexpr Color kHitColor{1, 0, 0, 1};
constexpr Color kPlainColor{1, 1, 1, 1};
constexpr float kFlashSeconds = 0.2f;
constexpr float kLifePickupShare = 0.3f;
constexpr float kEndSpeedFactor = 1.5f;
// A gamepad feels a hit as a short knock and the vehicle's end as a long, full shake.
constexpr float kHitRumble = 0.45f, kHitRumbleSeconds = 0.15f;
constexpr float kDestroyRumble = 1.0f, kDestroyRumbleSeconds = 0.6f;
}  // namespace

void BaseController::describe(Fields& f) {
    f.pub("life", life);
    f.pub("sparklesTemplate", sparklesTemplate);
    f.pub("explosionTemplate", explosionTemplate);
    f.pub("cannonHolders", cannonHolders);
    f.pub("upgrade", upgrade);
    f.priv("cannonHolder", cannonHolder);
    f.priv("gamePlay", gamePlay);
    f.priv("freeSpeed", freeSpeed);
    f.priv("lifeBar", lifeBar);
    f.priv("isAlive", isAlive);
}

void BaseController::onCreate() {
    // The display may sit in a panel that is hidden while the level waits.
    gamePlay = world().findComponent<LevelLink>(true);
    lifeBar = world().findComponent<LifeBar>(true);
    // The template's life is the vehicle's maximum.
    if (lifeBar) lifeBar->SetMaxLife(life);
}

void BaseController::InitVehicle(int upgrade_id) {
    upgrade = upgrade_id;
    // A level the scene has no set for (or an empty entry) leaves the vehicle unarmed rather
    // than reading past the list.
    cannonHolder.reset();
    for (size_t i = 0; i < cannonHolders.size(); ++i) {
        CannonHolder* holder = cannonHolders[i].get();
        if (!holder) continue;
        if (static_cast<int64_t>(i) == upgrade)
            cannonHolder = holder;
        else
            holder->object().setActive(false);
    }
    // An unsteered vehicle keeps pace with the scroll.
    if (auto* view = world().findComponent<ScrollingView>(true)) freeSpeed = view->scrollSpeed();
    if (cannonHolder) cannonHolder->ActivateCannons();
}

void BaseController::Hurt(int damage, vec3 point) {
    takeDamage(damage, &point);
}

void BaseController::Hurt(int damage) {
    takeDamage(damage, nullptr);
}

void BaseController::takeDamage(int damage, const vec3* point) {
    life -= static_cast<float>(damage);
    if (world().events().enabled())
        world().events().emit("vehicle hurt",
                              {{"object", object().path()}, {"damage", damage}, {"life", life}});
    // A destroyed vehicle is gone from the screen: a late bullet or blast lowers its life and
    // the display reads 0, with no flash, sparks or second ending.
    if (!isAlive) {
        if (lifeBar) lifeBar->ShowPercentage(0);
        return;
    }
    if (life > 0) {
        if (HostServices* host = world().host()) host->rumble(kHitRumble, kHitRumbleSeconds);
        if (auto* tweens = world().system<Tweens>()) {
            tweens->tint(object(), kHitColor, kFlashSeconds);
            tweens->tint(object(), kPlainColor, kFlashSeconds, TweenOptions::after(kFlashSeconds));
        }
        if (lifeBar) lifeBar->ShowPercentage(life);
        if (point) copyEffect(world(), sparklesTemplate, *point, kEffectLifetime);
        return;
    }
    if (lifeBar) lifeBar->ShowPercentage(0);
    DestroyVehicle();
}

void BaseController::IncreaseFireSpeed() {
    if (cannonHolder) cannonHolder->IncreaseFireRate();
}

void BaseController::IncreaseLife() {
    if (!lifeBar) return;
    const float maxLife = lifeBar->GetMaxLife();
    const float add = kLifePickupShare * maxLife;
    if (life + add >= maxLife)
        life = maxLife;
    else
        life = life + add;
    lifeBar->ShowPercentage(life);
}

CannonHolder* BaseController::getCannonHolder() const {
    return cannonHolder.get();
}

void BaseController::onTriggerEnter(Collider& other) {
    Object& hit = other.object();
    if (hit.compareTag("Bomb")) {
        // One blast hurts once, however long the vehicle stays inside it.
        other.setEnabled(false);
        Hurt(Bomb::power);
    } else if (hit.compareTag("LevelEnd")) {
        reachEnd();
    }
}

void BaseController::reachEnd() {
    if (world().events().enabled())
        world().events().emit("vehicle reached end", {{"object", object().path()}});
    if (gamePlay) gamePlay->ShowGameOver(true);
    if (cannonHolder) cannonHolder->DeactivateCannons();
    freeSpeed = freeSpeed * kEndSpeedFactor;
    silenceEnemies();
}

void BaseController::DestroyVehicle() {
    if (!isAlive) return;
    isAlive = false;
    if (world().events().enabled())
        world().events().emit("vehicle destroyed", {{"object", object().path()}, {"life", life}});

    if (auto* body = object().getComponent<Rigidbody>()) body->setVelocity(vec3{0});
    if (cannonHolder) cannonHolder->DeactivateCannons();
    if (HostServices* host = world().host()) host->rumble(kDestroyRumble, kDestroyRumbleSeconds);
    const vec3 position = transform().position();
    copyEffect(world(), explosionTemplate, position, kEffectLifetime);
    if (auto* sound = object().getComponent<SoundSource>(); sound && soundOn(world().store()))
        sound->play();

    // The vehicle vanishes but stays in the scene: the camera, the results and late bullets
    // may still look it up.
    for (MeshRenderer* r : object().getComponentsInChildren<MeshRenderer>(true))
        r->setEnabled(false);
    for (Collider* c : object().getComponentsInChildren<Collider>(true)) c->setEnabled(false);
    for (ParticleSystem* p : object().getComponentsInChildren<ParticleSystem>(true)) p->stop();

    silenceEnemies();
    if (gamePlay) gamePlay->ShowGameOver(false);
}

void BaseController::silenceEnemies() {
    // The lookup matches derived kinds too: the surface enemies on paths are turrets.
    silenceEnemyCannons<StaticEnemy>(world());
    silenceEnemyCannons<FlyEnemy>(world());
}

}  // namespace tf
