// A class-wide notification with handlers owned by components: the level camera raises one at
// the start of every level, and whoever restyles a new scene listens.
//
// Each handler belongs to a component: a handler whose owner has gone (removed, or its whole
// world torn down without destruction hooks) is skipped and dropped, so a stale handler can
// never run into freed memory. The level defines it, so the level never needs to know who
// listens (the text restyler sits above it, with the menus).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tf {

// A list of parameterless handlers run in the order they were added.
class SceneChangeAction {
  public:
    using Handler = std::function<void()>;

    void add(const Component& owner, Handler handler);
    // Withdraws every handler of `owner`.
    void remove(const Component& owner);
    // Runs every live handler once; handlers added or withdrawn meanwhile take effect at the
    // next call.
    void invoke();
    // Handlers whose owner is still there.
    int count() const;

  private:
    struct Entry {
        const Component* owner;
        std::shared_ptr<Anchor> anchor;
        Handler handler;
    };
    std::vector<Entry> entries_;
};

}  // namespace tf
