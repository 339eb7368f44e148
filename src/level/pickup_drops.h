// The pickups a destroyed enemy may leave: one draw from 1 to 100 decides between nothing, a
// life pickup, a fire-rate pickup and a burst of 3 to 6 stars.
//
// The drop lies where the enemy was, at the height of the vehicle (so that the vehicle can fly
// or drive through it). Life and speed pickups are turned half a turn about the vertical. Stars
// are pushed towards the middle of the view for one physics step: an enemy right of the camera
// sends them left, one at or left of it sends them right, and drag slows them down.
#pragma once

#include "platform/data/fields.h"
#include "platform/math/math.h"

namespace tf {

class World;
class Object;

// What one draw drops, from r in 1 to 100: 3 life, 2 speed and 6 star bursts in 100, nothing
// otherwise.
enum class BonusDrop { None, Life, Speed, Stars };
BonusDrop bonusDropOf(int r);

struct PickupTemplates {
    const TemplateRef& star;
    const TemplateRef& speed;
    const TemplateRef& life;
};

// Draws and makes the drop of an enemy destroyed at `enemyPosition`. `vehicle` gives the
// drop's height (the enemy's own without one); `camera` the middle of the view (stars go
// right without one).
void dropPickups(World& world, const PickupTemplates& templates, vec3 enemyPosition,
                 const Object* vehicle, const Object* camera);

}  // namespace tf
