// The system that moves every enabled PathFollower once per frame, in the order they were
// enabled. Followers sign in when they are enabled and drop out of the list on the first frame
// they are found disabled, inactive or removed, so the frame costs only the followers there are.
#pragma once

#include <vector>

#include "platform/core/ref.h"
#include "platform/core/system.h"

namespace tf {

class PathFollower;

class PathFollowers : public System {
  public:
    void add(PathFollower& follower);
    void update(float dt) override;
    size_t count() const { return followers_.size(); }

  private:
    std::vector<Ref<PathFollower>> followers_;
};

}  // namespace tf
