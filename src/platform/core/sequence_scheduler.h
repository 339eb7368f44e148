// Runs the timed sequences of every component: starts them, resumes those that are due in
// the frame's sequence pass, and ends them with their owner.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace tf {

class World;
class Component;
class Object;

class SequenceScheduler {
  public:
    explicit SequenceScheduler(World& world) : world_(world) {}
    ~SequenceScheduler();

    // Runs `s` at once up to its first wait; returns its id (0 if it ended at once).
    uint64_t start(Component& owner, std::string name, Sequence s);
    uint64_t start(Component& owner, std::string name, Sequence::Handle h);
    // A sub-sequence awaited by sequence `parentId`: same owner, unnamed.
    uint64_t startChildOf(uint64_t parentId, Sequence::Handle h);
    void stop(Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    // Ends every sequence whose owner sits on `object` (deactivation or removal).
    void stopAllOn(const Object& object);
    void stopEverything();

    // The frame's pass: resumes the sequences that are due.
    void run();

    double gameTime() const;
    uint64_t frame() const;
    size_t running() const;
    bool isRunning(uint64_t id) const;
    bool isRunning(const Component& owner, std::string_view name) const;

  private:
    struct Entry {
        uint64_t id;
        std::string name;
        Component* owner;
        Ref<Component> ownerRef;
        Sequence::Handle handle;
        bool running = false;
        bool ended = false;
    };
    void resume(Entry& e);
    void end(Entry& e, const char* reason);
    void finished(Entry& e);
    Entry* byId(uint64_t id);

    World& world_;
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
};

}  // namespace tf
