#include "platform/paths/path_followers.h"

#include "platform/core/object.h"
#include "platform/paths/path_follower.h"

namespace tf {

void PathFollowers::add(PathFollower& follower) {
    if (follower.listed_) return;
    follower.listed_ = true;
    followers_.push_back(Ref<PathFollower>(&follower));
}

void PathFollowers::update(float dt) {
    // Indexed: a follower may not add others, but keep the loop safe should that change.
    size_t kept = 0;
    for (size_t i = 0; i < followers_.size(); ++i) {
        PathFollower* f = followers_[i].get();
        if (!f) continue;
        if (!f->isActiveAndEnabled()) {
            f->listed_ = false;
            continue;
        }
        f->advance(dt);
        if (kept != i) followers_[kept] = std::move(followers_[i]);
        ++kept;
    }
    followers_.resize(kept);
}

}  // namespace tf
