#include "enemies/base_enemy.h"

#include "enemies/level_link.h"
#include "platform/anim/tweens.h"
#include "platform/audio/sound_source.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/fx/particle_system.h"
#include "platform/paths/path_follower.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/store.h"
#include "progress/saved_keys.h"
#include "weapons/effect_copy.h"

namespace tf {

namespace {

constexpr Color kFlashColor{1, 0, 0, 1};
constexpr Color kRestColor{1, 1, 1, 1};
// A hidden enemy's object lingers this long so that its destruction sound plays out.
constexpr float kHiddenEnemyLifetime = 3;

}  // namespace

void BaseEnemy::describe(Fields& f) {
    f.pub("life", life);
    f.pub("starsReward", starsReward);
    f.pub("canGiveBonus", canGiveBonus);
    f.pub("sparklesTemplate", sparklesTemplate);
    f.pub("explosionTemplate", explosionTemplate);
    f.pub("animateParts", animateParts);
    f.pub("mainRenderer", mainRenderer);
    f.priv("animationSpeed", animationSpeed);
    f.priv("isActivated", isActivated);
    f.priv("isDead", isDead);
    f.priv("gamePlay", gamePlay);
}

void BaseEnemy::onCreate() {
    // Waking, hiding and hits read the main renderer's visibility every frame: it must stay
    // current also where the cull works out only what is asked.
    if (MeshRenderer* r = mainRenderer.get()) r->keepVisibilityCurrent();
}

void BaseEnemy::Init() {
    gamePlay = world().findComponent<LevelLink>();
}

bool BaseEnemy::isMainRendererVisible() const {
    const MeshRenderer* r = mainRenderer.get();
    return r && r->isVisible();
}

void BaseEnemy::ActivateEnemy() {
    isActivated = true;
    World& w = world();
    if (w.events().enabled()) w.events().emit("enemy activated", {{"object", object().path()}});
}

void BaseEnemy::Hurt(int damage, vec3 point) {
    // Only what the player can see and is still in play takes hits; anything else is ignored
    // without a trace, so a bullet passing a sleeping or vanished enemy changes nothing.
    if (!isActivated || isDead || !isMainRendererVisible()) return;

    life -= static_cast<float>(damage);
    World& w = world();
    if (w.events().enabled())
        w.events().emit("enemy hurt",
                        {{"object", object().path()}, {"damage", damage}, {"life", life}});

    // The fatal hit shows only the explosion: no sparks, no flash.
    if (life <= 0) {
        ExplodeEnemy();
        return;
    }
    AnimateColor();
    copyEffect(w, sparklesTemplate, point, kEffectLifetime);
}

void BaseEnemy::AnimateColor() {
    Tweens* tweens = world().system<Tweens>();
    if (!tweens) return;
    // Flashes stack: a hit during a flash starts its own pair on top of the running one, and the
    // later tween writes last, so the part always ends white.
    for (const Ref<Object>& part : animateParts) {
        Object* o = part.get();
        if (!o) continue;
        tweens->tint(*o, kFlashColor, animationSpeed);
        tweens->tint(*o, kRestColor, animationSpeed, TweenOptions::after(animationSpeed));
    }
}

void BaseEnemy::ExplodeEnemy() {
    // Dead before anything is reported: a report that hits this enemy again finds it dead.
    isDead = true;
    World& w = world();
    const vec3 position = transform().position();
    copyEffect(w, explosionTemplate, position, kEffectLifetime);

    for (ParticleSystem* effect : object().getComponentsInChildren<ParticleSystem>(true))
        effect->stop();

    // The setting is read now, not at load: sound switched off mid-level silences the next blast.
    if (auto* sound = object().getComponent<SoundSource>(); sound && soundOn(w.store()))
        sound->play();

    if (LevelLink* gp = gamePlay.get()) {
        gp->AddDestroyedEnemy();
        if (canGiveBonus) gp->ShowBonus(position);
    }
    HideEnemy(true);
}

void BaseEnemy::HideEnemy(bool killed) {
    Object& self = object();
    for (MeshRenderer* r : self.getComponentsInChildren<MeshRenderer>(true)) r->setEnabled(false);
    for (Collider* c : self.getComponentsInChildren<Collider>(true)) c->setEnabled(false);
    if (auto* follower = self.getComponent<PathFollower>()) {
        follower->setEnabled(false);
        world().remove(*follower);
    }

    World& w = world();
    if (w.events().enabled())
        w.events().emit(killed ? "enemy destroyed" : "enemy missed",
                        {{"object", self.path()}, {"stars", starsReward}});
    if (LevelLink* gp = gamePlay.get()) {
        if (killed)
            gp->AddEarnedStars(starsReward);
        else
            gp->AddLostStars(starsReward);
    }

    w.remove(self, kHiddenEnemyLifetime);
    isDead = true;
}

}  // namespace tf
