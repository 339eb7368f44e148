// Moves every playing clip on once a frame, after the frame hooks and the tweens.
#pragma once

#include <vector>

#include "platform/core/ref.h"
#include "platform/core/system.h"

namespace tf {

class World;
class Animation;

class ClipPlayer : public System {
  public:
    explicit ClipPlayer(World& world) : world_(world) {}
    void update(float dt) override;
    // Animation::play adds its component; finished and removed ones leave on their own.
    void add(Animation& a);
    size_t playingCount() const { return playing_.size(); }

  private:
    World& world_;
    std::vector<Ref<Animation>> playing_;
};

}  // namespace tf
