/*
 * Holds the objects of the game and takes them through their life: newObject puts each in the
 * pool, attach lists it and fires its hooks, kill marks it dead at once, and freeGraveyard calls
 * the destroy hooks and releases the memory later. Hooks run game code that can add, remove or
 * switch off things in the middle of a walk, so the walks that call them use indexes or copies and
 * check the flags again. beginFrame runs starts, fixed steps, frame hooks, sequences and systems
 * in that order; endFrame does due removals, then a pending scene load, then the commit.
 */
#include "platform/core/world.h"

#include <algorithm>

#include "platform/data/clone.h"
#include "platform/store/store.h"

namespace tf {

World::World() : store_(std::make_unique<Store>()) {}

World::~World() {
    // Sequences first: their frames hold references into components.
    sequences_.stopEverything();
    // From here on each Ref to an object or component reads as none, so a destructor that follows
    // one while the pool is torn down finds nothing.
    for (auto& o : pool_) {
        o->anchor_->alive = false;
        o->transform_.removed_ = true;
        for (auto& c : o->components_) c->anchor_->alive = false;
    }
}

void World::setStore(std::unique_ptr<Store> store) {
    store_ = std::move(store);
}

// ---------------------------------------------------------------- objects

Object& World::newObject(std::string name) {
    auto o = std::make_unique<Object>(*this, std::move(name));
    o->instanceId_ = nextInstanceId_++;
    // The object's own slot in the pool, which lets a removal find it without a search.
    o->poolIndex_ = pool_.size();
    Object& ref = *o;
    pool_.push_back(std::move(o));
    return ref;
}

// The object is in the pool but in no root list and gets no hooks until it is attached;
// discardDetached frees one that never is.
Object& World::createDetached(std::string name) {
    return newObject(std::move(name));
}

Object& World::createObject(std::string name, Object* parent) {
    Object& o = newObject(std::move(name));
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        // A new parent means a new world pose, so the cached one must go stale.
        o.transform_.touch();
    }
    attach(o, Residence::Scene);
    return o;
}

std::vector<Object*>& World::rootList(Residence r) {
    switch (r) {
        case Residence::Scene:
            return sceneRoots_;
        case Residence::Survivor:
            return survivorRoots_;
        case Residence::Template:
            return templateRoots_;
    }
    return sceneRoots_;
}

const std::vector<Object*>& World::roots(Residence r) const {
    // The cast is harmless: rootList only picks a list and changes nothing.
    return const_cast<World*>(this)->rootList(r);
}

// Joins a detached tree to the world. The whole subtree is marked attached and listed before
// refreshActive fires the first hook, so that hook finds the tree complete. Templates are attached
// but neither listed nor activated. An attached root is left as it is.
void World::attach(Object& root, Residence residence) {
    if (root.attached_) return;
    tagsChangedInSubtree(root);
    if (root.parent_) {
        // Under a live parent: the parent's residence holds.
        if (std::find(root.parent_->children_.begin(), root.parent_->children_.end(), &root) ==
            root.parent_->children_.end()) {
            root.parent_->children_.push_back(&root);
            root.transform_.touch();
        }
    } else {
        root.residence_ = residence;
        rootList(residence).push_back(&root);
    }
    const bool isTemplate = root.residence() == Residence::Template;
    std::vector<Object*> subtree;
    root.forEachInSubtree([&](Object& o) { subtree.push_back(&o); });
    for (Object* o : subtree) {
        o->attached_ = true;
        if (!isTemplate)
            for (auto& c : o->components_) listForFrames(*c);
    }
    if (!isTemplate) refreshActive(root);
}

// Brings in many roots as one step: all are linked, then all marked active, and only then do hooks
// run, so a hook on the first root already finds the objects of the last. Null, attached and
// parented entries are passed over.
void World::attachAll(std::span<const std::pair<Object*, Residence>> roots) {
    std::vector<Object*> linked;
    for (const auto& entry : roots) {
        // Named copies, not a structured binding: the lambda below captures the residence.
        Object* root = entry.first;
        const Residence residence = entry.second;
        if (!root || root->attached_ || root->parent_) continue;
        tagsChangedInSubtree(*root);
        root->residence_ = residence;
        rootList(residence).push_back(root);
        // A copy: clang 14 does not let a lambda capture a structured binding.
        const bool isTemplate = residence == Residence::Template;
        root->forEachInSubtree([&](Object& o) {
            o.attached_ = true;
            if (isTemplate) return;
            for (auto& c : o.components_) listForFrames(*c);
        });
        if (residence != Residence::Template) linked.push_back(root);
    }
    for (Object* root : linked) markActive(*root);
    // A hook may switch off, remove or add what the later hooks would visit; the guards of
    // runActivationHooks and enableComponent make each hook run once, and only while active.
    for (Object* root : linked) runActivationHooks(*root);
}

// Sets flags without calling hooks. The descent stops at an object that should not be active:
// below a child with activeSelf_ off, a grandchild stays inactive even when its own activeSelf_ is
// on.
void World::markActive(Object& o) {
    const bool should =
        o.alive() && o.attached_ && o.activeSelf_ && !o.removing_ &&
        (o.parent_ ? o.parent_->activeInHierarchy_ : o.residence_ != Residence::Template);
    if (!should) return;
    if (!o.activeInHierarchy_) tagsChanged(o);
    o.activeInHierarchy_ = true;
    for (Object* k : o.children_) markActive(*k);
}

// Goes parent before children and, for each component, creation before enabling. It relies on
// markActive having set the flags.
void World::runActivationHooks(Object& o) {
    if (!o.alive() || !o.activeInHierarchy_) return;
    // Components a hook adds lie past this count; registerComponent creates and enables those.
    const size_t n = o.components_.size();
    for (size_t i = 0; i < n && i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.alive() || !o.activeInHierarchy_) continue;
        if (!c.created_) {
            // Set before the call, so a hook that leads back here does not create the component
            // twice.
            c.created_ = true;
            c.onCreate();
        }
        // Checked again because onCreate may have removed the component or switched its object
        // off.
        if (c.alive() && o.activeInHierarchy_) enableComponent(c);
    }
    // A copy, since hooks may change the children; the parent test below leaves out a child that
    // was moved elsewhere meanwhile.
    std::vector<Object*> kids = o.children_;
    for (Object* k : kids)
        if (k->alive() && k->parent_ == &o) runActivationHooks(*k);
}

// Frees a tree that was never attached, at once and without hooks: its components were never
// created or listed, so there is nothing to undo in the hook list.
void World::discardDetached(Object& root) {
    if (root.attached_) return;
    tagsChangedInSubtree(root);
    std::vector<Object*> subtree;
    root.forEachInSubtree([&](Object& o) { subtree.push_back(&o); });
    if (root.parent_) std::erase(root.parent_->children_, &root);
    for (Object* o : subtree) {
        o->anchor_->alive = false;
        o->transform_.removed_ = true;
        for (auto& c : o->components_) c->anchor_->alive = false;
    }
    for (Object* o : subtree) {
        const size_t i = o->poolIndex_;
        // The last object takes the freed slot: removing slot 1 of 5 moves the object in slot 4 to
        // slot 1 and updates its index. The pool's order is therefore not meaningful.
        std::swap(pool_[i], pool_.back());
        pool_[i]->poolIndex_ = i;
        pool_.pop_back();
    }
}

void World::listForFrames(Component& c) {
    // Every way into the world passes here (added from code, loaded with a scene, copied from
    // a template), so this is where the world learns that drawing has hooks to call.
    if (!c.type_ || c.type_->beforeRenderHook) beforeRenderHooks_ = true;
    // Counts objects, not components: the flag keeps a second component with the hook from
    // counting its object again.
    if ((!c.type_ || c.type_->visibilityHook) && !c.object().visibilityHooks_) {
        c.object().visibilityHooks_ = true;
        ++visibilityHookObjects_;
    }
    // A kind without frame hooks would only be called for nothing; leaving it out keeps the
    // order of every hook that does run.
    if (c.type_ && !c.type_->frameHooks()) return;
    // Remembered so that a removal can clear this slot without searching the list.
    c.listIndex_ = hookList_.size();
    hookList_.push_back(&c);
    indexHooks(c.listIndex_);
}

// Stores positions in hookList_, not pointers. They are added in rising order, so both runner
// lists keep the order in which components were listed.
void World::indexHooks(size_t at) {
    // A component of a kind nobody registered may override either.
    const ComponentType* type = hookList_[at]->type_;
    if (!type || type->frameHook) frameRunners_.push_back(at);
    if (!type || type->fixedStepHook) fixedSteppers_.push_back(at);
}

void World::registerComponent(Component& c) {
    if (c.object_->residence() == Residence::Template) return;
    listForFrames(c);
    // On an inactive object the component is only listed; runActivationHooks creates and enables
    // it once the object becomes active.
    if (!c.object_->activeInHierarchy_) return;
    if (!c.created_) {
        c.created_ = true;
        c.onCreate();
    }
    enableComponent(c);
}

// Sends onEnable only to a live, created, switched-on component of an active object. enableSent_
// pairs each onEnable with at most one onDisable, and is set before the call so that a nested one
// does nothing.
void World::enableComponent(Component& c) {
    if (!c.alive() || !c.enabled_ || !c.created_ || c.enableSent_) return;
    if (!c.object_->activeInHierarchy_) return;
    c.enableSent_ = true;
    c.onEnable();
    // Starting happens once in a component's life, so enabling it again after it has started
    // queues nothing.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(&c);
    }
}

void World::disableComponent(Component& c) {
    // A component that never got onEnable gets no onDisable either.
    if (!c.enableSent_) return;
    c.enableSent_ = false;
    c.onDisable();
}

// Compares what the active flag should be with what it is, and does work only on a difference. An
// object being removed can never become active again.
void World::refreshActive(Object& o) {
    const bool should =
        o.alive() && o.attached_ && o.activeSelf_ && !o.removing_ &&
        (o.parent_ ? o.parent_->activeInHierarchy_ : o.residence_ != Residence::Template);
    if (should == o.activeInHierarchy_) return;
    if (should)
        activate(o);
    else
        deactivate(o);
}

void World::activate(Object& o) {
    // The whole subtree is active before the first hook runs, as in a load: a copy's creation
    // hook sees its children active and finds their components.
    markActive(o);
    runActivationHooks(o);
}

// The flag drops and the sequences stop before onDisable is called, so the hook already sees its
// object inactive. Children that are inactive already had their hooks and are skipped.
void World::deactivate(Object& o) {
    tagsChanged(o);
    o.activeInHierarchy_ = false;
    sequences_.stopAllOn(o);
    const size_t n = o.components_.size();
    for (size_t i = 0; i < n && i < o.components_.size(); ++i) disableComponent(*o.components_[i]);
    std::vector<Object*> kids = o.children_;
    for (Object* k : kids)
        if (k->alive() && k->activeInHierarchy_ && k->parent_ == &o) deactivate(*k);
}

// Cuts the link from above only. o.parent_ stays as it was, so the pose of a removed object can
// still be walked through it.
void World::detachFromParent(Object& o) {
    tagsChangedInSubtree(o);
    if (o.parent_) {
        std::erase(o.parent_->children_, &o);
    } else {
        std::erase(rootList(o.residence_), &o);
    }
}

// The pose is given in world space, so the parent must be linked before it is set: under an
// unrotated, unscaled parent at x = 10, position x = 12 becomes local x = 2. Attaching comes last,
// so the creation hooks see the final pose. A null or dead parent makes the copy a scene root.
Object* World::instantiate(const Object& original, vec3 position, quat rotation, Object* parent) {
    if (!original.alive()) return nullptr;
    Object* copy = cloneTree(*this, original);
    if (!copy) return nullptr;
    if (parent && parent->alive()) {
        copy->parent_ = parent;
        parent->children_.push_back(copy);
        copy->transform_.touch();
    }
    copy->transform_.setPosition(position);
    copy->transform_.setRotation(rotation);
    if (events_.enabled())
        events_.emit(
            "object copied",
            {{"original", original.path()}, {"object", copy->path()}, {"id", copy->instanceId_}});
    attach(*copy, Residence::Scene);
    return copy;
}

Object* World::instantiate(const Object& original) {
    return instantiate(original, original.transform().position(), original.transform().rotation());
}

void World::remove(Object& object, float delaySeconds) {
    if (!object.alive()) return;
    if (delaySeconds > 0) {
        // The time is game time, and the object stays fully alive until then. The weak reference
        // lets an earlier removal simply cancel this entry.
        delayed_.push_back({Ref<Object>(&object), clock_.time() + delaySeconds});
        return;
    }
    kill(object);
}

// Order matters: removing_ goes up first so that a hook removing the same object again returns at
// once, the disable hooks run while references to the object still work, and only then are the
// anchors cleared. The memory waits in deadObjects_.
void World::kill(Object& o) {
    if (!o.alive() || o.removing_) return;
    tagsChangedInSubtree(o);
    o.removing_ = true;
    if (events_.enabled())
        events_.emit("object removed", {{"object", o.path()}, {"id", o.instanceId_}});
    if (o.activeInHierarchy_) deactivate(o);
    killSubtree(o);
    detachFromParent(o);
    deadObjects_.push_back(&o);
}

// Descendants are marked dead here but only the top object is queued; freeGraveyard reaches the
// others through children_.
void World::killSubtree(Object& o) {
    o.anchor_->alive = false;
    o.transform_.removed_ = true;
    o.removing_ = true;
    sequences_.stopAllOn(o);
    for (auto& c : o.components_) {
        c->anchor_->alive = false;
        // A component without frame hooks is not in the list, so the slot is compared before it is
        // cleared. It is nulled, not erased, because the runner lists hold positions.
        if (c->listIndex_ < hookList_.size() && hookList_[c->listIndex_] == c.get()) {
            hookList_[c->listIndex_] = nullptr;
            ++hookHoles_;
        }
    }
    for (Object* k : o.children_) killSubtree(*k);
}

void World::remove(Component& c) {
    if (!c.alive()) return;
    disableComponent(c);
    sequences_.stopAll(c);
    c.anchor_->alive = false;
    if (c.listIndex_ < hookList_.size() && hookList_[c.listIndex_] == &c) {
        hookList_[c.listIndex_] = nullptr;
        ++hookHoles_;
    }
    // It stays among its object's components until freeGraveyard, so a loop over them does not
    // lose its place.
    deadComponents_.push_back(&c);
}

void World::keepOnLoad(Object& object) {
    // Residence belongs to the root, so keeping any object keeps the whole tree it is in.
    Object* r = object.root();
    if (r->residence_ != Residence::Scene || !r->alive()) return;
    tagsChangedInSubtree(*r);
    if (r->attached_) std::erase(sceneRoots_, r);
    r->residence_ = Residence::Survivor;
    if (r->attached_) survivorRoots_.push_back(r);
}

// The loops are indexed because a destroy hook may add to the list being walked; what it adds is
// handled in the same call.
void World::freeGraveyard() {
    // Components first: their objects may be freed just after.
    for (size_t i = 0; i < deadComponents_.size(); ++i) {
        Component* c = deadComponents_[i];
        // A component that never got onCreate, say on an object that was never active, gets no
        // onDestroy.
        if (c->created_) c->onDestroy();
        auto& list = c->object_->components_;
        std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    deadComponents_.clear();
    for (size_t i = 0; i < deadObjects_.size(); ++i) {
        std::vector<Object*> subtree;
        std::vector<Object*> stack{deadObjects_[i]};
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            subtree.push_back(o);
            for (Object* k : o->children_) stack.push_back(k);
        }
        // All destroy hooks of the tree run before any of its memory goes, so a hook can still
        // read its relatives.
        for (Object* o : subtree)
            for (auto& c : o->components_)
                if (c->created_) c->onDestroy();
        for (Object* o : subtree) {
            const size_t idx = o->poolIndex_;
            std::swap(pool_[idx], pool_.back());
            pool_[idx]->poolIndex_ = idx;
            pool_.pop_back();
        }
    }
    deadObjects_.clear();
}

// ---------------------------------------------------------------- lookups

void World::tagsChanged(const Object& o) {
    // Only marks the memo; the walk is put off until someone asks for that tag again, so many
    // changes cost one refill.
    for (TagMemo& m : tagMemos_)
        if (!m.stale && m.tag == o.tag_) m.stale = true;
}

void World::tagsChangedInSubtree(const Object& o) {
    // Until the first tag lookup there is nothing to mark, and the walk is saved.
    if (tagMemos_.empty()) return;
    tagsChanged(o);
    for (const Object* k : o.children_) tagsChangedInSubtree(*k);
}

// Answers from a memo per tag, refilled when stale. The reference is good only until a later
// lookup refills or drops memos, so a caller that runs game code while walking the result needs a
// copy, as findAllWithTag gives.
const std::vector<Object*>& World::taggedObjects(std::string_view tag) const {
    TagMemo* memo = nullptr;
    for (TagMemo& m : tagMemos_)
        if (m.tag == tag) memo = &m;
    if (!memo) {
        // A game asks for a handful of tags; a stream of odd ones must not grow this for ever.
        if (tagMemos_.size() >= kTagMemos) tagMemos_.erase(tagMemos_.begin());
        memo = &tagMemos_.emplace_back(TagMemo{std::string(tag), true, {}});
    }
    if (memo->stale) {
        memo->found.clear();
        forEachObject(
            [&](Object& o) {
                if (o.tag_ == tag) memo->found.push_back(&o);
            },
            false);
        memo->stale = false;
    }
    return memo->found;
}

Object* World::findWithTag(std::string_view tag) const {
    const std::vector<Object*>& found = taggedObjects(tag);
    return found.empty() ? nullptr : found.front();
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    return taggedObjects(tag);
}

Object* World::find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    // A path starts at a root: for "A/B/C" each live root named A is asked for "B/C", scene roots
    // before survivors, and the first active result wins. Template roots are not searched.
    if (slash != std::string_view::npos) {
        const std::string_view first = nameOrPath.substr(0, slash);
        for (const auto* list : {&sceneRoots_, &survivorRoots_})
            for (Object* r : *list)
                if (r->alive() && r->name_ == first)
                    if (Object* o = r->findChild(nameOrPath.substr(slash + 1)))
                        if (o->activeInHierarchy_) return o;
        return nullptr;
    }
    Object* found = nullptr;
    forEachObject(
        [&](Object& o) {
            // The first match in walking order is kept; later objects of the same name are
            // ignored.
            if (!found && o.name_ == nameOrPath) found = &o;
        },
        false);
    return found;
}

std::vector<Object*> World::allObjects() const {
    std::vector<Object*> out;
    forEachObject([&](Object& o) { out.push_back(&o); }, true);
    return out;
}

// ---------------------------------------------------------------- scenes

void World::loadScene(int index) {
    // Only a note for endFrame, so the caller's scene stays whole until then. A later call in the
    // same frame replaces it, and a negative index loads nothing.
    pendingScene_ = index;
}

void World::setSceneIdentity(int index, std::string name) {
    ++scenesLoaded_;
    sceneIndex_ = index;
    sceneName_ = std::move(name);
}

void World::unloadScene() {
    // A copy, because kill takes each root out of sceneRoots_. Survivors and templates are in
    // other lists and stay.
    std::vector<Object*> roots = sceneRoots_;
    for (Object* r : roots) kill(*r);
    freeGraveyard();
    delayed_.clear();
}

// The old scene is freed before the loader is tried, so a failure leaves no scene behind and the
// caller must deal with that.
bool World::loadSceneNow(int index, std::string& error) {
    unloadScene();
    if (!sceneLoader_) {
        error = "no scene loader";
        return false;
    }
    if (!sceneLoader_(*this, index, error)) return false;
    events_.emit("scene loaded", {{"index", sceneIndex_}, {"name", sceneName_}});
    return true;
}

void World::quit(int exitCode) {
    // The first caller's code is kept: quit(3) followed by quit(0) exits with 3.
    if (!quit_) exitCode_ = exitCode;
    quit_ = true;
}

void World::openUrl(const std::string& url) {
    events_.emit("open url", {{"url", url}});
    if (host_) host_->openUrl(url);
}

// ---------------------------------------------------------------- the frame

void World::runStarts() {
    // Indexed: a start hook may create objects whose starts also belong before this frame.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        // Reads as none when the component was removed after it was queued.
        Component* c = startQueue_[i].get();
        if (!c) continue;
        // Cleared even if the start is skipped, so a component disabled before its start is queued
        // again when it is next enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->enableSent_) continue;
        c->started_ = true;
        c->onStart();
    }
    startQueue_.clear();
}

// The clock moves first, so everything after it sees the new time. Starts come before any hook of
// the frame, and both hook loops ask for started_, so no component gets a step or a frame before
// its onStart.
void World::beginFrame(float unscaledDt) {
    clock_.beginFrame(unscaledDt);
    runStarts();

    while (clock_.takeFixedStep()) {
        clock_.setInFixedStep(true);
        // Counted first: a component added by a hook waits for the next step.
        const size_t n = fixedSteppers_.size();
        for (size_t i = 0; i < n; ++i) {
            // Null marks a component removed since it was listed. The positions hold throughout,
            // because the list is compacted only in endFrame.
            Component* c = hookList_[fixedSteppers_[i]];
            if (c && c->enableSent_ && c->started_) c->onFixedStep();
        }
        for (auto& s : systems_) s->fixedStep(Clock::kFixedStep);
        clock_.setInFixedStep(false);
    }

    const size_t n = frameRunners_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = hookList_[frameRunners_[i]];
        if (c && c->enableSent_ && c->started_) c->onFrame();
    }

    sequences_.run();
    for (auto& s : systems_) s->update(clock_.deltaTime());
    for (auto& s : systems_) s->cull();
}

void World::endFrame() {
    if (!delayed_.empty()) {
        const double now = clock_.time();
        // Collected first and killed afterwards: the hooks kill runs may ask for more delayed
        // removals, which must not change delayed_ during the erase. Each Ref is read again below,
        // as killing a parent may already have taken a child that was due too.
        std::vector<Ref<Object>> due;
        std::erase_if(delayed_, [&](const DelayedRemoval& d) {
            if (!d.object) return true;
            if (now + 1e-6 < d.due) return false;
            due.push_back(d.object);
            return true;
        });
        for (auto& r : due)
            if (Object* o = r.get()) kill(*o);
    }
    freeGraveyard();

    if (pendingScene_ >= 0) {
        const int index = pendingScene_;
        // Cleared before loading, so a scene asked for during the load is kept for the next frame.
        pendingScene_ = -1;
        std::string error;
        // A scene that cannot be loaded during play (a next button whose scene is not there)
        // must not end the game: the player lands in scene 0, the menus. Only when that one
        // fails too is there nothing left to show.
        if (!loadSceneNow(index, error)) {
            // If scene 7 fails, the error is logged and scene 0 is tried; if scene 0 itself was
            // asked for, a second try is pointless and the game quits.
            const bool fallBack = index != 0;
            log_.error(fallBack ? error + "; going to scene 0 instead" : error);
            std::string menuError;
            if (!fallBack || !loadSceneNow(0, menuError)) {
                if (fallBack) log_.error(menuError);
                quit(3);
            }
        }
    }

    for (auto& s : systems_) s->endOfFrame();

    // Compact the hook list once holes pile up; order is kept.
    if (hookHoles_ > 64 && hookHoles_ * 4 > hookList_.size()) {
        // With 65 holes a list of 200 is compacted, since 260 > 200, while one of 300 waits. Every
        // position shifts, so the runner lists and each listIndex_ are rebuilt from the new list.
        std::erase(hookList_, nullptr);
        hookHoles_ = 0;
        frameRunners_.clear();
        fixedSteppers_.clear();
        for (size_t i = 0; i < hookList_.size(); ++i) {
            hookList_[i]->listIndex_ = i;
            indexHooks(i);
        }
    }

    // Comes after the removals and the scene load, whose hooks can still write to the store in
    // this frame.
    store_->commit();
    events_.flush();
}

}  // namespace tf
