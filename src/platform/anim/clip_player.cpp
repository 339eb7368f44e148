#include "platform/anim/clip_player.h"

#include <algorithm>

#include "platform/anim/animation.h"
#include "platform/core/object.h"

namespace tf {

void ClipPlayer::add(Animation& a) {
    if (std::find(playing_.begin(), playing_.end(), &a) == playing_.end())
        playing_.emplace_back(&a);
}

void ClipPlayer::update(float dt) {
    // By index: a clip's end may start another (never today, but cheaply safe).
    for (size_t i = 0; i < playing_.size(); ++i) {
        Animation* a = playing_[i].get();
        if (a && a->isPlaying() && a->isActiveAndEnabled()) a->advance(dt);
    }
    std::erase_if(playing_, [](const Ref<Animation>& r) { return !r || !r->isPlaying(); });
}

}  // namespace tf
