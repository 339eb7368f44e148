// An event of an advert that the game subscribes to, as it would to an SDK's callback.
//
// A subscriber is usually a component, which may be removed while the advert lives on (the
// rewarded video is shared for the whole run). A subscription given the component's anchor
// ends by itself with the component, so a late event never reaches freed memory.
//
// Events are only ever raised by the Ads system, in the frame loop, on the main thread; nothing
// here is locked.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ref.h"

namespace tf {

template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for unsubscribe. With an owner, the subscription ends when it is removed.
    int subscribe(Handler handler, std::shared_ptr<Anchor> owner = nullptr) {
        subscribers_.push_back({++lastId_, std::move(handler), std::move(owner)});
        return lastId_;
    }
    void unsubscribe(int id) {
        std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
    }
    size_t subscriberCount() const { return subscribers_.size(); }

    // Calls every subscriber. One that throws does not keep the others from hearing the event;
    // what it threw is returned, for the caller to report.
    std::vector<std::string> raise(const Args&... args) {
        std::erase_if(subscribers_, [](const Subscriber& s) { return s.owner && !s.owner->alive; });
        std::vector<std::string> failures;
        // Copied: a handler may subscribe or unsubscribe.
        const auto now = subscribers_;
        for (const Subscriber& s : now) {
            if (s.owner && !s.owner->alive) continue;
            try {
                s.handler(args...);
            } catch (const std::exception& e) {
                failures.push_back(e.what());
            } catch (...) {
                failures.push_back("unknown exception");
            }
        }
        return failures;
    }

  private:
    struct Subscriber {
        int id;
        Handler handler;
        std::shared_ptr<Anchor> owner;
    };
    std::vector<Subscriber> subscribers_;
    int lastId_ = 0;
};

}  // namespace tf
