// The base of everything a scene object carries.
//
// Hooks, in the order the engine may call them for one component:
//   onCreate      once, when its object is first active: at scene load (after every object of
//                 the load exists), inside the copy call of a template, or at the first
//                 activation of an object that was loaded inactive;
//   onEnable      each time the component becomes active and enabled;
//   onStart       once, before the first frame in which it is active and enabled (after all
//                 creation hooks of its load, before that frame's fixed steps);
//   onFixedStep   every fixed step (0.02 s of game time);
//   onFrame       every frame, also at time scale 0;
//   onTriggerEnter, onCollisionEnter   when an overlap or solid contact starts;
//   onVisible, onHidden                when some camera starts or stops drawing a renderer of
//                 the object (delivered even to disabled components);
//   onBeforeRender                     per renderer and camera, while drawing;
//   onDisable     when it stops being active and enabled, and when it is removed;
//   onDestroy     at the end of the frame in which it, or its object, was removed.
// No exception may leave a hook: the frame loop does not catch.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace tf {

class Object;
class World;
class Transform;
class Fields;
class Collider;
class Camera;
struct ComponentType;

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // Names this component's fields and handlers; see data/fields.h.
    virtual void describe(Fields& fields);

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onFixedStep() {}
    virtual void onFrame() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onCollisionEnter(Collider& /*other*/) {}
    virtual void onVisible() {}
    virtual void onHidden() {}
    virtual void onBeforeRender(Camera& /*camera*/) {}
    virtual void onDestroy() {}

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Defined in object.h (it reads the object), inline: it is asked many times a frame.
    inline bool isActiveAndEnabled() const;
    bool alive() const { return anchor_->alive; }
    // Unique among the world's components, in the order they were added.
    int instanceId() const { return instanceId_; }
    const std::string& typeName() const;
    const ComponentType* type() const { return type_; }
    // Its kind number for componentCast; -1 while it is on no object.
    int castKind() const { return castKind_; }

    // Timed sequences owned by this component. Starting one runs it at once up to its first
    // wait. A named one can be stopped by name; all end when the object is deactivated or
    // removed, or this component removed.
    void start(Sequence sequence);
    void start(std::string name, Sequence sequence);
    void stop(std::string_view name);
    void stopAll();

    // Removes this component (at once: no further hooks but onDisable and onDestroy).
    void removeSelf();

    const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

  private:
    friend class World;
    friend class Object;

    Object* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    int instanceId_ = 0;
    std::shared_ptr<Anchor> anchor_ = std::make_shared<Anchor>();
    bool enabled_ = true;
    bool created_ = false;     // onCreate has run
    bool enableSent_ = false;  // onEnable delivered, onDisable not yet
    bool started_ = false;     // onStart has run
    bool startQueued_ = false;
    size_t listIndex_ = 0;  // position in the world's hook list
    // The number of its dynamic type among those componentCast has met (componentCastKind),
    // given when it joins an object, fully built; -1 before.
    int castKind_ = -1;
};

// A small number for a dynamic type, the same for every component of that type: the index
// into componentCast's tables of answers.
int componentCastKind(const std::type_info& type);

}  // namespace tf
