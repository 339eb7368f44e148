/*
 * Runs coroutines as timed sequences, each held in a heap entry that owns the coroutine frame.
 * start() lists a coroutine and resumes it at once; the awaiters then record in its promise what
 * it waits for, and run() reads that each frame to choose what to resume. A child that finishes
 * wakes its parent through finished(). end() marks an entry and destroys its frame unless it is
 * running, but the entry stays listed until run() erases it, so entries can be ended or added
 * while a loop goes over the list.
 */
#include "platform/core/sequence_scheduler.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/core/world.h"

namespace tf {

namespace {
// Game time is summed from float frame times; a wait of 1.5 s over 90 frames of 1/60 s must
// end on the 90th frame, not the 91st.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void Sequence::promise_type::unhandled_exception() {
    // No exception crosses the frame loop: a throwing sequence is a bug in the game.
    try {
        // Rethrows the exception being handled, to get at its type and message.
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fatal: exception in a timed sequence: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "fatal: exception in a timed sequence\n");
    }
    std::terminate();
}

// Returning false lets the parent go on without suspending; true leaves it suspended until
// finished() finds its child id. A child that ends within startChildOf cannot wake the parent too
// early, because the parent is still marked running and finished() passes over it.
bool Sequence::SubAwaiter::await_suspend(Handle parent) {
    auto& p = parent.promise();
    SequenceScheduler* s = p.scheduler;
    // The sub-sequence belongs to the parent's owner; if it ends at once, the parent goes on.
    const uint64_t id = s->startChildOf(p.id, sub);
    if (id == 0) return false;
    p.wait = promise_type::Wait::Child;
    p.child = id;
    return true;
}

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    // A wait begun in frame 10 can end in frame 11 at the earliest, however short it is.
    p.wakeFrame = p.scheduler->frame() + 1;
    if (seconds > 0) {
        p.wait = Sequence::promise_type::Wait::Time;
        p.wakeAt = p.scheduler->gameTime() + seconds;
    } else {
        p.wait = Sequence::promise_type::Wait::Frame;
    }
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    auto& p = h.promise();
    p.wait = Sequence::promise_type::Wait::Frame;
    p.wakeFrame = p.scheduler->frame() + 1;
}

SequenceScheduler::~SequenceScheduler() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

double SequenceScheduler::gameTime() const {
    return world_.clock().time();
}
uint64_t SequenceScheduler::frame() const {
    return world_.clock().frameCount();
}

uint64_t SequenceScheduler::start(Component& owner, std::string name, Sequence s) {
    // release() empties s, so its destructor does not destroy the frame that the entry now owns.
    return start(owner, std::move(name), s.release());
}

// Takes ownership of h on every path: it ends up in an entry or is destroyed here.
uint64_t SequenceScheduler::start(Component& owner, std::string name, Sequence::Handle h) {
    if (!h) return 0;
    // A sequence started on a component that cannot run one ends before it begins.
    if (!owner.alive() || !owner.object().activeInHierarchy()) {
        h.destroy();
        return 0;
    }
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->name = std::move(name);
    e->owner = &owner;
    // The raw pointer identifies the owner in comparisons; the Ref tells whether it may still be
    // dereferenced.
    e->ownerRef = Ref<Component>(&owner);
    e->handle = h;
    // Set before the first resume, since the awaiters read both from the promise as soon as the
    // coroutine waits.
    h.promise().scheduler = this;
    h.promise().id = e->id;
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    if (world_.events().enabled())
        world_.events().emit("sequence started", {{"object", owner.object().path()},
                                                  {"component", owner.typeName()},
                                                  {"name", ref.name}});
    resume(ref);
    // ended covers a first step that ran to the end as well as one that stopped its own sequence.
    return ref.ended ? 0 : ref.id;
}

// With the parent or its owner gone, the child's frame is destroyed and 0 makes the await end at
// once.
uint64_t SequenceScheduler::startChildOf(uint64_t parentId, Sequence::Handle h) {
    Entry* parent = byId(parentId);
    if (!parent || !parent->ownerRef) {
        if (h) h.destroy();
        return 0;
    }
    return start(*parent->owner, "", h);
}

SequenceScheduler::Entry* SequenceScheduler::byId(uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

// Runs one step, up to the next wait or the end. The wait is cleared first, so what the promise
// holds afterwards was recorded by this step. The running flag keeps end() from destroying a frame
// that is executing.
void SequenceScheduler::resume(Entry& e) {
    e.running = true;
    e.handle.promise().wait = Sequence::promise_type::Wait::None;
    e.handle.resume();
    e.running = false;
    if (e.ended) {
        // Stopped from inside its own step: the frame can go now that it is suspended.
        e.handle.destroy();
        e.handle = {};
        return;
    }
    if (e.handle.done()) finished(e);
}

void SequenceScheduler::finished(Entry& e) {
    const uint64_t id = e.id;
    end(e, "finished");
    // Parents waiting for this one go on in the same pass. Indexed: resuming may add entries.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& p = *entries_[i];
        // A parent still marked running is inside its own co_await and learns of the end from the
        // returned id instead.
        if (p.ended || p.running || !p.handle) continue;
        auto& pr = p.handle.promise();
        if (pr.wait == Sequence::promise_type::Wait::Child && pr.child == id) resume(p);
    }
}

void SequenceScheduler::end(Entry& e, const char* reason) {
    // The first reason wins; ending an entry again emits no second event.
    if (e.ended) return;
    e.ended = true;
    if (world_.events().enabled()) {
        // The owner pointer may be stale once the Ref reads as none, so the path is asked for only
        // while it is alive.
        const bool ownerAlive = bool(e.ownerRef);
        world_.events().emit("sequence stopped",
                             {{"object", ownerAlive ? e.owner->object().path() : std::string()},
                              {"name", e.name},
                              {"reason", reason}});
    }
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

// Names need not be unique: each live sequence of this owner with the name is ended.
void SequenceScheduler::stop(Component& owner, std::string_view name) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.ended && e.owner == &owner && e.name == name) end(e, "stopped");
    }
}

void SequenceScheduler::stopAll(const Component& owner) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.ended && e.owner == &owner) end(e, "owner");
    }
}

void SequenceScheduler::stopAllOn(const Object& object) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        // The Ref is tested first because a dead owner must not be dereferenced; such sequences
        // end here whichever object they were on.
        if (!e.ended && (!e.ownerRef || &e.owner->object() == &object)) end(e, "owner");
    }
}

void SequenceScheduler::stopEverything() {
    for (size_t i = 0; i < entries_.size(); ++i) end(*entries_[i], "owner");
}

void SequenceScheduler::run() {
    using Wait = Sequence::promise_type::Wait;
    const double now = gameTime();
    const uint64_t f = frame();
    const size_t n = entries_.size();  // sequences started in this pass wait for the next
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.ended || e.running || !e.handle) continue;
        if (!e.ownerRef || !e.owner->object().activeInHierarchy()) {
            end(e, "owner");
            continue;
        }
        auto& p = e.handle.promise();
        bool due = false;
        switch (p.wait) {
            case Wait::Time:
                // Both conditions count: a wait of 1.5 begun in frame 10 at time 2.0 has wakeFrame
                // 11 and wakeAt 3.5, and goes on in the first pass whose time is at least
                // 3.499999.
                due = f >= p.wakeFrame && now + kTimeSlack >= p.wakeAt;
                break;
            case Wait::Frame:
                due = f >= p.wakeFrame;
                break;
            case Wait::None:
                // Suspended without a recorded wait: it goes on at the next pass.
                due = true;
                break;
            case Wait::Child:
                // finished() resumes it when the child ends, so there is nothing to poll.
                due = false;
                break;
        }
        if (due) resume(e);
    }
    // Entries leave the list only here, after the loop, so references to them stay valid through
    // nested resumes.
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->ended; });
}

size_t SequenceScheduler::running() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(),
                                [](const std::unique_ptr<Entry>& e) { return !e->ended; }));
}

// An ended entry may still be listed until the next pass, so being found is not enough.
bool SequenceScheduler::isRunning(uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id) return !e->ended;
    return false;
}

bool SequenceScheduler::isRunning(const Component& owner, std::string_view name) const {
    for (auto& e : entries_)
        if (!e->ended && e->owner == &owner && e->name == name) return true;
    return false;
}

}  // namespace tf
