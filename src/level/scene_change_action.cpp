/*
 * Handlers sit in one vector in the order they were added, each beside its owner's address and
 * shared anchor, and the anchor's `alive` flag decides whether a call still goes out.
 */
#include "level/scene_change_action.h"

#include <algorithm>

namespace tf {

void SceneChangeAction::add(const Component& owner, Handler handler) {
    entries_.push_back({&owner, owner.anchor(), std::move(handler)});
}

void SceneChangeAction::remove(const Component& owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.owner == &owner; });
}

void SceneChangeAction::invoke() {
    std::erase_if(entries_, [](const Entry& e) { return !e.anchor->alive; });
    // A copy: a handler may add or withdraw handlers.
    const std::vector<Entry> now = entries_;
    // The flag is tested again here because an earlier handler in the same pass may have ended a
    // later one's owner.
    for (const Entry& e : now)
        if (e.anchor->alive && e.handler) e.handler();
}

int SceneChangeAction::count() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& e) { return e.anchor->alive; }));
}

}  // namespace tf
