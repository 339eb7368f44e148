// The world: every object of the current scene, the survivors of scene loads and the
// templates; the frame loop; the engine services the game reaches through its components.
//
// One frame (see docs/engine.md):
//   1. the host delivers input;                          (host, then beginFrame)
//   2. creation-deferred start hooks; fixed steps while the accumulator holds one: the
//      fixed-step hooks, then each system's fixedStep (physics and contact hooks);
//   3. frame hooks of every active, enabled, started component;
//   4. timed sequences that are due; each system's update (tweens, clips, paths, effects);
//   5. each system's cull (cameras, visibility hooks);                  -- beginFrame ends
//   6. the host renders;
//   7. removals that are due, the requested scene load, the settings commit. -- endFrame
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/event_log.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/sequence_scheduler.h"
#include "platform/core/system.h"
#include "platform/data/asset_check.h"
#include "platform/data/registry.h"
#include "platform/input/input.h"

namespace tf {

class Store;

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- services ----
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    EventLog& events() { return events_; }
    Log& log() { return log_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    Store& store() { return *store_; }
    void setStore(std::unique_ptr<Store> store);
    SequenceScheduler& sequences() { return sequences_; }
    HostServices* host() const { return host_; }
    // Whether the models, pictures and sounds a scene names exist (data/asset_check.h).
    const AssetCheck& assetCheck() const { return assetCheck_; }
    void setAssetCheck(AssetCheck check) { assetCheck_ = std::move(check); }
    void setHost(HostServices* host) { host_ = host; }

    template <class S, class... Args>
    S& addSystem(Args&&... args);
    template <class S>
    S* system() const;

    // ---- objects ----
    // A new empty object, active, in the current scene (under `parent` when given).
    Object& createObject(std::string name, Object* parent = nullptr);
    // Copies `original` and its subtree at a world position and rotation. The copy's creation
    // hooks have run when this returns. References inside the subtree point into the copy.
    Object* instantiate(const Object& original, vec3 position, quat rotation,
                        Object* parent = nullptr);
    Object* instantiate(const Object& original);
    // Removes at once: dead now (no more hooks but onDisable, not found), freed at the end of
    // the frame. With a delay: after that much game time; a delayed removal of something
    // already gone does nothing.
    void remove(Object& object, float delaySeconds = 0);
    void remove(Component& component);
    // The root of `object` survives scene loads from now on.
    void keepOnLoad(Object& object);

    // ---- lookups (deterministic: scene roots, then survivors, depth first) ----
    template <class T>
    T* findComponent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    // An active object by name, or by path from a root ("Canvas/Panel").
    Object* find(std::string_view nameOrPath) const;
    // Every loaded object, active or not: the scene and the survivors, not the templates.
    std::vector<Object*> allObjects() const;
    const std::vector<Object*>& roots(Residence r) const;
    template <class F>
    void forEachObject(F&& f, bool includeInactive = true) const;
    size_t objectCount() const { return pool_.size(); }
    // False while no component of a kind that overrides onBeforeRender has ever been made in
    // this world: drawing without a window then has no hook to call.
    bool mayHaveBeforeRenderHooks() const { return beforeRenderHooks_; }
    // Grows each time an object first holds a component of a kind with visibility hooks
    // (onVisible, onHidden, onBeforeRender; Object::hasVisibilityHooks): the cull then finds
    // the renderers that must be culled every frame whoever asks.
    uint64_t visibilityHookObjects() const { return visibilityHookObjects_; }

    // ---- scenes ----
    int sceneIndex() const { return sceneIndex_; }
    const std::string& sceneName() const { return sceneName_; }
    // Takes effect at the end of the frame.
    void loadScene(int index);
    bool sceneLoadPending() const { return pendingScene_ >= 0; }
    // Who turns a scene index into objects (the data loader). On failure it returns false with
    // one message; the world is then left empty.
    using SceneLoader = std::function<bool(World&, int index, std::string& error)>;
    void setSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }
    // Whether scene `index` is there to load, asked before a load that must not fail (the menus
    // do not start a level the game does not have yet). Without a probe every index counts as
    // there, and the loader has the last word.
    using SceneProbe = std::function<bool(int index)>;
    void setSceneProbe(SceneProbe probe) { sceneProbe_ = std::move(probe); }
    bool hasScene(int index) const { return sceneProbe_ ? sceneProbe_(index) : true; }
    // How many scenes this world has loaded, the one being loaded or shown included: 1 while
    // the run is still on its first scene.
    int scenesLoaded() const { return scenesLoaded_; }
    // Loads now (start-up, tests). Replaces the current scene.
    bool loadSceneNow(int index, std::string& error);
    // The loader names the scene it is building.
    void setSceneIdentity(int index, std::string name);
    void unloadScene();

    void quit(int exitCode = 0);
    bool quitRequested() const { return quit_; }
    int exitCode() const { return exitCode_; }
    void openUrl(const std::string& url);

    // ---- building scenes (loaders) ----
    // An object outside the world: no hooks run until its root is attached.
    Object& createDetached(std::string name);
    // Links a detached tree in; for the scene and survivors its creation hooks run now.
    void attach(Object& root, Residence residence);
    // Links several detached roots in at once (a scene load): every object is linked and
    // active before the first creation hook runs, so a hook finds any object of the load by
    // any lookup. The hooks then run root by root, in the order attach would run them.
    void attachAll(std::span<const std::pair<Object*, Residence>> roots);
    // Frees a detached tree that a failed load built.
    void discardDetached(Object& root);

    // ---- the frame ----
    void beginFrame(float unscaledDt);
    void endFrame();
    void frame(float unscaledDt) {
        beginFrame(unscaledDt);
        endFrame();
    }
    uint64_t frameCount() const { return clock_.frameCount(); }

  private:
    friend class Object;
    friend class Component;

    Object& newObject(std::string name);
    void registerComponent(Component& c);
    void listForFrames(Component& c);  // into hookList_, when its kind has frame hooks
    void indexHooks(size_t at);        // hookList_[at] into the walks of its kind's hooks
    void refreshActive(Object& o);
    void activate(Object& o);
    void markActive(Object& o);
    void runActivationHooks(Object& o);
    void deactivate(Object& o);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void kill(Object& o);
    void killSubtree(Object& o);
    void freeGraveyard();
    void runStarts();
    void detachFromParent(Object& o);
    std::vector<Object*>& rootList(Residence r);
    Object* clone(const Object& original, Object* parent);
    // The remembered answers for the tags of `o` (and of its subtree) are out of date: it was
    // linked in or removed, moved in the hierarchy, switched on or off, or retagged.
    void tagsChanged(const Object& o);
    void tagsChangedInSubtree(const Object& o);
    const std::vector<Object*>& taggedObjects(std::string_view tag) const;

    Clock clock_;
    EventLog events_{clock_};
    Log log_{events_};
    Input input_;
    Random random_;
    std::unique_ptr<Store> store_;
    SequenceScheduler sequences_{*this};
    HostServices* host_ = nullptr;
    AssetCheck assetCheck_;
    std::vector<std::unique_ptr<System>> systems_;
    // system<S>() answers by kind, each kind in its own slot.
    struct CachedSystem {
        bool known = false;
        void* system = nullptr;  // the S*, none when no system is one
    };
    inline static size_t nextSystemSlot_ = 0;
    mutable std::vector<CachedSystem> systemCache_;

    std::vector<std::unique_ptr<Object>> pool_;
    std::vector<Object*> sceneRoots_, survivorRoots_, templateRoots_;
    std::vector<Component*> hookList_;  // creation order; null where removed
    size_t hookHoles_ = 0;              // nulls in hookList_, counted as they are made
    // Places in hookList_, ascending, of the kinds that have a frame (fixed-step) hook: each
    // walk visits only those, in creation order.
    std::vector<size_t> frameRunners_;
    std::vector<size_t> fixedSteppers_;
    bool beforeRenderHooks_ = false;
    uint64_t visibilityHookObjects_ = 0;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Object*> deadObjects_;
    std::vector<Component*> deadComponents_;
    struct DelayedRemoval {
        Ref<Object> object;
        double due;
    };
    std::vector<DelayedRemoval> delayed_;
    int nextInstanceId_ = 1;
    // Components count apart from objects, so that adding one never shifts the object numbers
    // that the event log records.
    int nextComponentId_ = 1;
    // Tag lookups, kept until an object of that tag changes: the main camera is asked for
    // every frame a finger is down, and walking every object for it cost more than the rest
    // of the frame. Projectiles come and go every frame without touching the camera's answer.
    struct TagMemo {
        std::string tag;
        bool stale = true;
        std::vector<Object*> found;
    };
    mutable std::vector<TagMemo> tagMemos_;
    static constexpr size_t kTagMemos = 16;

    int sceneIndex_ = -1;
    std::string sceneName_;
    int pendingScene_ = -1;
    SceneLoader sceneLoader_;
    SceneProbe sceneProbe_;
    int scenesLoaded_ = 0;
    bool quit_ = false;
    int exitCode_ = 0;
};

// ---- templates ----

template <class S, class... Args>
S& World::addSystem(Args&&... args) {
    auto s = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *s;
    systems_.push_back(std::move(s));
    systemCache_.assign(systemCache_.size(), CachedSystem{});
    return ref;
}

template <class S>
S* World::system() const {
    // Asked for many times a frame (each projectile asks for the physics): the answer is kept
    // per kind until a system is added.
    static const size_t slot = nextSystemSlot_++;
    if (slot >= systemCache_.size()) systemCache_.resize(slot + 1);
    if (systemCache_[slot].known) return static_cast<S*>(systemCache_[slot].system);
    S* found = nullptr;
    for (auto& s : systems_)
        if (auto* t = dynamic_cast<S*>(s.get())) {
            found = t;
            break;
        }
    systemCache_[slot] = {true, found};
    return found;
}

template <class F>
void World::forEachObject(F&& f, bool includeInactive) const {
    for (const auto* list : {&sceneRoots_, &survivorRoots_}) {
        std::vector<Object*> copy = *list;
        for (Object* r : copy) r->forEachInSubtree(f, includeInactive);
    }
}

template <class T>
T* World::findComponent(bool includeInactive) const {
    T* found = nullptr;
    for (const auto* list : {&sceneRoots_, &survivorRoots_}) {
        for (Object* r : *list)
            if ((found = r->getComponentInChildren<T>(includeInactive))) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::findComponents(bool includeInactive) const {
    std::vector<T*> out;
    // Only reads, so the lists are walked in place (forEachObject copies them for visitors
    // that change the hierarchy).
    for (const auto* list : {&sceneRoots_, &survivorRoots_})
        for (const Object* r : *list) r->collectComponents(out, includeInactive);
    return out;
}

template <class T, class... Args>
T& Object::addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    addComponent(std::move(c), &registry().ensure<T>());
    return ref;
}

}  // namespace tf
