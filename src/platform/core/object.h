// A scene object: a name, a tag, a layer, an active flag, a place in the hierarchy, a
// transform and the components it carries. Objects are made and removed only through the
// World, which owns them; everyone else holds a Ref<Object>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace tf {

enum class HideFlags : uint8_t { None = 0, Hidden = 1, NotSaved = 2, HiddenNotSaved = 3 };

// Where a root object lives: in the current scene, among the objects that survive scene
// loads, or among the templates (never active, never found by lookups).
enum class Residence : uint8_t { Scene, Survivor, Template };

class Object {
  public:
    Object(World& world, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    World& world() const { return world_; }
    int instanceId() const { return instanceId_; }
    bool alive() const { return anchor_->alive; }
    const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) {
        if (l != layer_) ++layerChanges_;
        layer_ = l;
    }
    // Grows whenever any object's layer changes: caches of layers (the physics broadphase)
    // look again only then.
    static uint64_t layerChangeCount() { return layerChanges_; }
    HideFlags hideFlags() const { return hideFlags_; }
    void setHideFlags(HideFlags f) { hideFlags_ = f; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // True once it has held a component of a kind that overrides onVisible, onHidden or
    // onBeforeRender (or of an unregistered kind, which may).
    bool hasVisibilityHooks() const { return visibilityHooks_; }
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    Object* root();
    const std::vector<Object*>& children() const { return children_; }
    // Moves this object under `parent` (none: to the roots of its residence). With keepWorld the
    // world pose stays; otherwise the local pose does.
    void setParent(Object* parent, bool keepWorld = true);
    bool isDescendantOf(const Object* ancestor) const;
    // A direct child by name, or a path of names ("Panel/Button"), active or not.
    Object* findChild(std::string_view nameOrPath) const;
    // "Root/Child/Grandchild".
    std::string path() const;
    Residence residence() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // The first in this object or its descendants (depth first); active ones unless asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // The first in this object or its ancestors.
    template <class T>
    T* getComponentInParent() const;
    // Appends this object's and its descendants' live components of kind T, depth first (the
    // order of getComponentsInChildren), walking the lists in place: nothing is copied.
    template <class T>
    void collectComponents(std::vector<T*>& out, bool includeInactive) const;

    // Adds a component; on an active object its onCreate and onEnable run inside the call.
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    Component& addComponent(std::unique_ptr<Component> c, const ComponentType* type);

    // Depth-first walk of this object and its live descendants.
    template <class F>
    void forEachInSubtree(F&& f, bool includeInactive = true);

  private:
    friend class World;
    friend class Component;

    World& world_;
    std::shared_ptr<Anchor> anchor_ = std::make_shared<Anchor>();
    int instanceId_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    inline static uint64_t layerChanges_ = 0;
    HideFlags hideFlags_ = HideFlags::None;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the world attaches the object
    bool attached_ = false;           // linked into the world (false while a load builds it)
    bool removing_ = false;           // removal has begun: its onDisable hooks are running
    bool visibilityHooks_ = false;    // hasVisibilityHooks
    size_t poolIndex_ = 0;
    Residence residence_ = Residence::Scene;  // meaningful on roots
    Transform transform_{*this};
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

inline bool Component::isActiveAndEnabled() const {
    return alive() && enabled_ && object_->activeInHierarchy();
}

// ---- templates ----

// dynamic_cast<T*>(c), its answer kept per dynamic type: components are asked for by kind
// many times a frame, and a failing dynamic_cast compares type names. The answer (none, or
// where the T part lies in the object) depends on the dynamic type alone, so it is kept in a
// table indexed by the component's kind number: a couple of loads, however many kinds there
// are. A component not (yet) on an object has no number and is asked its type each time.
namespace cast_detail {
struct Answer {
    bool known = false;
    bool isT = false;
    std::ptrdiff_t offset = 0;  // of the T part from the Component part
};
template <class T>
inline std::vector<Answer> answers;

// The first question of a kind, out of line so that the answered ones stay short.
template <class T>
[[gnu::noinline]] T* learn(Component* c, int kind) {
    if (kind < 0) kind = componentCastKind(typeid(*c));
    std::vector<Answer>& known = answers<T>;
    char* base = reinterpret_cast<char*>(c);
    if (size_t(kind) < known.size() && known[size_t(kind)].known) {
        const Answer& a = known[size_t(kind)];
        return a.isT ? reinterpret_cast<T*>(base + a.offset) : nullptr;
    }
    T* t = dynamic_cast<T*>(c);
    if (size_t(kind) >= known.size()) known.resize(size_t(kind) + 1);
    known[size_t(kind)] = {true, t != nullptr, t ? reinterpret_cast<char*>(t) - base : 0};
    return t;
}
}  // namespace cast_detail

template <class T>
T* componentCast(Component* c) {
    const int kind = c->castKind();
    const std::vector<cast_detail::Answer>& known = cast_detail::answers<T>;
    if (size_t(kind) < known.size() && known[size_t(kind)].known) {
        const cast_detail::Answer& a = known[size_t(kind)];
        return a.isT ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + a.offset) : nullptr;
    }
    return cast_detail::learn<T>(c, kind);
}

// The kind is asked first: it lies in the component itself, while whether it is alive lies in
// its anchor, elsewhere in memory, and is looked up only for the components of the kind.
template <class T>
T* Object::getComponent() const {
    for (auto& c : components_)
        if (auto* t = componentCast<T>(c.get()); t && c->alive()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = componentCast<T>(c.get()); t && c->alive()) out.push_back(t);
    return out;
}

template <class F>
void Object::forEachInSubtree(F&& f, bool includeInactive) {
    if (!alive() || (!includeInactive && !activeInHierarchy_)) return;
    f(*this);
    // Copied: a visitor may reparent or remove.
    std::vector<Object*> kids = children_;
    for (Object* k : kids) k->forEachInSubtree(f, includeInactive);
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
    if (!alive() || (!includeInactive && !activeInHierarchy_)) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Object* k : children_)
        if (T* t = k->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void Object::collectComponents(std::vector<T*>& out, bool includeInactive) const {
    // The flag in the object before the anchor elsewhere in memory; the same test.
    if ((!includeInactive && !activeInHierarchy_) || !alive()) return;
    for (auto& c : components_)
        if (auto* t = componentCast<T>(c.get()); t && c->alive()) out.push_back(t);
    for (const Object* k : children_) k->collectComponents(out, includeInactive);
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectComponents(out, includeInactive);
    return out;
}

template <class T>
T* Object::getComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

}  // namespace tf
