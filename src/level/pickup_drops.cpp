/*
 * Turns one random draw into a pickup at the place of a destroyed enemy. dropPickups maps the draw
 * through bonusDropOf; life and speed make a single copy and return, while stars leave the switch
 * for the loop that copies and pushes them. A missing template drops nothing and logs nothing.
 */
#include "level/pickup_drops.h"

#include "level/bonus.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"

namespace tf {

// Only the width of a range sets its chance: 50 to 55 are six draws, while 13 or 56 falls through
// to None.
BonusDrop bonusDropOf(int r) {
    if (r >= 10 && r <= 12) return BonusDrop::Life;
    if (r == 30 || r == 31) return BonusDrop::Speed;
    if (r >= 50 && r <= 55) return BonusDrop::Stars;
    return BonusDrop::None;
}

void dropPickups(World& w, const PickupTemplates& templates, vec3 enemyPosition,
                 const Object* vehicle, const Object* camera) {
    const vec3 at{enemyPosition.x, vehicle ? vehicle->transform().position().y : enemyPosition.y,
                  enemyPosition.z};
    const auto dropped = [&w](BonusType kind) {
        if (w.events().enabled())
            w.events().emit("pickup dropped", {{"kind", bonusTypeName(kind)}});
    };

    switch (bonusDropOf(w.random().range(1, 101))) {
        case BonusDrop::None:
            return;
        case BonusDrop::Life:
            if (const Object* life = templates.life.get()) {
                w.instantiate(*life, at, angleAxis(-180, kUp));
                dropped(BonusType::Life);
            }
            return;
        case BonusDrop::Speed:
            if (const Object* speed = templates.speed.get()) {
                w.instantiate(*speed, at, angleAxis(180, kUp));
                dropped(BonusType::Speed);
            }
            return;
        case BonusDrop::Stars:
            break;
    }

    // The upper end is exclusive, so 7 is never drawn.
    const int count = w.random().range(3, 7);
    const Object* star = templates.star.get();
    const bool fromRight = camera && enemyPosition.x > camera->transform().position().x;
    for (int i = 0; i < count && star; ++i) {
        Object* copy = w.instantiate(*star, at, star->transform().rotation());
        if (!copy) continue;
        Rigidbody* body = copy->getComponent<Rigidbody>();
        if (!body) body = &copy->addComponent<Rigidbody>();
        // Gravity would pull the star away from the height chosen in `at`.
        body->useGravity = false;
        body->drag = 1;
        body->freezeRotation = true;
        body->mass = 1;
        float fx = w.random().range(30.0f, 100.0f);
        const float fz = w.random().range(50.0f, 100.0f);
        // With the camera at x 0 and the enemy at x 4, a draw of 45 becomes -45; fz stays positive
        // on both sides.
        if (fromRight) fx = -fx;
        // A force, not an impulse: it acts during the next physics step only.
        body->addForce(vec3(fx, 0, fz));
        dropped(BonusType::Star);
    }
}

}  // namespace tf
