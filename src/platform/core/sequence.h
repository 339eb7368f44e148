// Timed sequences: C++20 coroutines owned by a component.
//
//     Sequence GamePlay::loadOtherLevel(int level) {
//         co_await wait(1.5f);       // game time; wait(0) means the next frame
//         co_await nextFrame();
//         co_await showLine(1);      // a sub-sequence: runs on its own, this one waits for it
//         world().loadScene(level);
//     }
//     ...
//     start("loadOtherLevel", loadOtherLevel(3));
//
// A sequence does nothing until a component starts it; then it runs at once up to its first
// wait. Waits are resumed in the frame's sequence pass, after the frame hooks. Stopping a
// sequence by name ends it but not a sub-sequence it is waiting for (that one was started on
// its own). The scheduler, not the coroutine, owns the coroutine frame.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/core/coroutine.h"

namespace tf {

class SequenceScheduler;

class Sequence {
  public:
    struct promise_type {
        enum class Wait : uint8_t { None, Time, Frame, Child };

        SequenceScheduler* scheduler = nullptr;
        uint64_t id = 0;
        Wait wait = Wait::None;
        double wakeAt = 0;       // game time, for Wait::Time
        uint64_t wakeFrame = 0;  // frame number, for every wait: never the frame it began in
        uint64_t child = 0;      // sequence id, for Wait::Child

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return bool(handle_); }

    // `co_await sub()` inside another sequence: starts `sub` for the same owner and waits for
    // it to end.
    struct SubAwaiter {
        Handle sub;
        bool await_ready() const noexcept { return !sub; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    SubAwaiter operator co_await() && { return SubAwaiter{release()}; }

  private:
    Handle handle_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time; 0 (or less) waits for the next frame.
inline WaitSeconds wait(float seconds) {
    return WaitSeconds{seconds};
}
inline NextFrame nextFrame() {
    return NextFrame{};
}

}  // namespace tf
