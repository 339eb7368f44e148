// Drops its object in again at a random place whenever it touches one chosen collider (a prop
// that falls through the scene and comes back from above). The respawn area's x range is the
// world's x range and its y range the world's z range; the height is drawn separately.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/fields.h"
#include "platform/math/math.h"
#include "platform/physics/collider.h"

namespace tf {

class RespawnController : public Component {
  public:
    float StartingMinHeight = 20;
    float StartingMaxHeight = 40;
    Rect StartingRange{-5, -5, 10, 10};
    Ref<Collider> RespawnCollider;

    void describe(Fields& f) override;
    void onStart() override;
    void onCollisionEnter(Collider& other) override;

  private:
    void Spawn();
};

}  // namespace tf
