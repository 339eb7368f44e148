#include "weapons/bomb.h"

#include <cmath>

#include "platform/anim/tweens.h"
#include "platform/audio/sound_source.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/data/layers.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/store.h"
#include "progress/saved_keys.h"
#include "weapons/effect_copy.h"

namespace tf {

void Bomb::describe(Fields& f) {
    f.pub("explosionTemplate", explosionTemplate);
    f.pub("radius", radius);
}

void Bomb::onEnable() {
    if (auto* body = object().getComponent<Rigidbody>()) body->addForce({0, kDropForce, 0});
}

void Bomb::onCollisionEnter(Collider& other) {
    // Touching an enemy, the bomber included, leaves the bomb falling.
    if (other.object().layer() == layers().byName("Enemy")) return;
    // Several contacts can start in the same step (the ground and the vehicle, two colliders
    // of one vehicle): only the first makes a blast.
    if (detonated_) return;
    detonate(other);
}

void Bomb::detonate(Collider& other) {
    detonated_ = true;
    World& w = world();
    const vec3 at = transform().position();

    copyEffect(w, explosionTemplate, at, kExplosionLifetime);

    if (auto* sound = object().getComponent<SoundSource>(); sound && soundOn(w.store()))
        sound->play();

    Object& blast = w.createObject("BombBlast");
    blast.setTag("Bomb");
    blast.transform().setPosition(at);
    blast.addComponent<SphereCollider>().isTrigger = true;
    // A broken radius in the scene keeps the blast at its starting size rather than turning
    // the sphere inside out.
    if (std::isfinite(radius) && radius >= 0)
        if (auto* tweens = w.system<Tweens>())
            tweens->scale(blast, vec3(radius), kBlastGrowSeconds);
    w.remove(blast, kBlastLifetime);

    // The model and the fins may sit on child objects: all of the bomb goes dark and
    // untouchable, so a spent bomb neither shows nor blocks the vehicle while it waits.
    for (auto* renderer : object().getComponentsInChildren<MeshRenderer>())
        renderer->setEnabled(false);
    for (auto* collider : object().getComponentsInChildren<Collider>()) collider->setEnabled(false);
    if (auto* body = object().getComponent<Rigidbody>()) body->sleep();
    w.remove(object(), kSpentLifetime);

    if (w.events().enabled())
        w.events().emit("bomb detonated", {{"object", object().path()},
                                           {"on", other.object().path()},
                                           {"position", {at.x, at.y, at.z}}});
}

}  // namespace tf
