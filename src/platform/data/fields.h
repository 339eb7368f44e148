// The registered fields of a component: one `describe` per component names its fields and its
// bindable handlers once, and that one description serves scene loading, copying templates,
// the state dump and tests.
//
//     void Bonus::describe(Fields& f) {
//         f.pub("type", type);          // set by scenes
//         f.priv("isActive", isActive); // working state: dumped and copied, never loaded
//         f.handler("GetBonus", [this] { GetBonus(); });
//     }
//
// A derived component calls its base's describe first, so fields come in declaration order.
// The visitor gets a type-erased slot per field; `FieldType` says how to read and write it.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/ref.h"
#include "platform/data/asset_check.h"
#include "platform/math/math.h"

namespace tf {

class Object;
class Component;

// A 32-bit set of physics or culling layers.
struct LayerMask {
    uint32_t bits = 0;
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    bool operator==(const LayerMask&) const = default;
    static LayerMask all() { return {0xffffffffu}; }
};

// A picture or a sound by asset name; the services that draw and play them resolve the name.
struct PictureRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const PictureRef&) const = default;
};
struct SoundRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const SoundRef&) const = default;
};

// A template object kept by the scene data, to be copied at a position and rotation.
struct TemplateRef {
    Ref<Object> root;
    std::string path;  // the template file, relative to assets/
    Object* get() const { return root.get(); }
    explicit operator bool() const { return root.get() != nullptr; }
};

// A scene-bound call: a handler registered by a component's describe, with its argument.
struct HandlerBinding {
    enum class Arg { None, Int, Object };
    Ref<Component> target;
    std::string handler;
    Arg arg = Arg::None;
    int intArg = 0;
    Ref<Object> objectArg;
    bool empty() const { return handler.empty(); }
};

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Rect,
    Color,
    LayerMask,
    Enum,
    Picture,
    Sound,
    Object,
    Component,
    Template,
    Binding,
    Array,
};

const char* fieldKindName(FieldKind k);

struct FieldType {
    FieldKind kind = FieldKind::Bool;
    // What a string, picture or sound names, so that a scene load can check it exists.
    AssetKind asset = AssetKind::None;
    // Enum: the names by value (0, 1, 2, ...), and how to read and write the value.
    std::span<const char* const> enumNames;
    int (*enumGet)(const void*) = nullptr;
    void (*enumSet)(void*, int) = nullptr;
    // Component references: the expected kind, and how to read and write the slot.
    const std::type_info* componentType = nullptr;
    bool (*accepts)(const Component*) = nullptr;
    Component* (*getComponent)(const void*) = nullptr;
    void (*setComponent)(void*, Component*) = nullptr;
    // Arrays: the element type and the vector's operations.
    const FieldType* element = nullptr;
    size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    void* (*at)(void*, size_t) = nullptr;
};

inline FieldType makeFieldType(FieldKind k) {
    FieldType t;
    t.kind = k;
    return t;
}

template <class T>
struct FieldTypeOf;

template <class T>
const FieldType& fieldTypeOf() {
    static const FieldType t = FieldTypeOf<T>::make();
    return t;
}

#define TF_SIMPLE_FIELD(T, K)                                \
    template <>                                              \
    struct FieldTypeOf<T> {                                  \
        static FieldType make() { return makeFieldType(K); } \
    }
TF_SIMPLE_FIELD(bool, FieldKind::Bool);
TF_SIMPLE_FIELD(int32_t, FieldKind::Int);
TF_SIMPLE_FIELD(float, FieldKind::Float);
TF_SIMPLE_FIELD(std::string, FieldKind::String);
TF_SIMPLE_FIELD(vec2, FieldKind::Vec2);
TF_SIMPLE_FIELD(vec3, FieldKind::Vec3);
TF_SIMPLE_FIELD(Rect, FieldKind::Rect);
TF_SIMPLE_FIELD(Color, FieldKind::Color);
TF_SIMPLE_FIELD(LayerMask, FieldKind::LayerMask);
template <>
struct FieldTypeOf<PictureRef> {
    static FieldType make() {
        FieldType t = makeFieldType(FieldKind::Picture);
        t.asset = AssetKind::Picture;
        return t;
    }
};
template <>
struct FieldTypeOf<SoundRef> {
    static FieldType make() {
        FieldType t = makeFieldType(FieldKind::Sound);
        t.asset = AssetKind::Sound;
        return t;
    }
};
TF_SIMPLE_FIELD(Ref<Object>, FieldKind::Object);
TF_SIMPLE_FIELD(TemplateRef, FieldKind::Template);
TF_SIMPLE_FIELD(HandlerBinding, FieldKind::Binding);
#undef TF_SIMPLE_FIELD

// Enums name their values through an `enumNames(E)` function found next to the enum.
template <class E>
requires std::is_enum_v<E>
struct FieldTypeOf<E> {
    static FieldType make() {
        FieldType t = makeFieldType(FieldKind::Enum);
        t.enumNames = enumNames(E{});
        t.enumGet = [](const void* p) { return static_cast<int>(*static_cast<const E*>(p)); };
        t.enumSet = [](void* p, int v) { *static_cast<E*>(p) = static_cast<E>(v); };
        return t;
    }
};

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldTypeOf<Ref<T>> {
    static FieldType make() {
        FieldType t = makeFieldType(FieldKind::Component);
        t.componentType = &typeid(T);
        t.accepts = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        t.getComponent = [](const void* p) -> Component* {
            return static_cast<const Ref<T>*>(p)->get();
        };
        t.setComponent = [](void* p, Component* c) {
            *static_cast<Ref<T>*>(p) = Ref<T>(dynamic_cast<T*>(c));
        };
        return t;
    }
};

template <class T>
struct FieldTypeOf<std::vector<T>> {
    static FieldType make() {
        FieldType t = makeFieldType(FieldKind::Array);
        t.element = &fieldTypeOf<T>();
        t.size = [](const void* p) { return static_cast<const std::vector<T>*>(p)->size(); };
        t.resize = [](void* p, size_t n) { static_cast<std::vector<T>*>(p)->resize(n); };
        t.at = [](void* p, size_t i) -> void* { return &(*static_cast<std::vector<T>*>(p))[i]; };
        return t;
    }
};

// What a handler receives from a binding.
struct HandlerCall {
    HandlerBinding::Arg arg = HandlerBinding::Arg::None;
    int intArg = 0;
    Object* objectArg = nullptr;
};

struct HandlerEntry {
    HandlerBinding::Arg arg;
    std::function<void(const HandlerCall&)> call;
};

class Fields {
  public:
    virtual ~Fields() = default;

    template <class T>
    void pub(const char* name, T& value) {
        field(name, true, fieldTypeOf<T>(), &value);
    }
    template <class T>
    void priv(const char* name, T& value) {
        field(name, false, fieldTypeOf<T>(), &value);
    }
    // A public string that names a model (assets/models/NAME.json or a built-in "#box").
    void pubModel(const char* name, std::string& value) {
        static const FieldType type = [] {
            FieldType t = makeFieldType(FieldKind::String);
            t.asset = AssetKind::Model;
            return t;
        }();
        field(name, true, type, &value);
    }

    // Handlers take no argument, one integer, or one object.
    template <class F>
    void handler(const char* name, F fn) {
        if constexpr (std::is_invocable_v<F>) {
            onHandler(name, {HandlerBinding::Arg::None, [fn](const HandlerCall&) { fn(); }});
        } else if constexpr (std::is_invocable_v<F, int>) {
            onHandler(name,
                      {HandlerBinding::Arg::Int, [fn](const HandlerCall& c) { fn(c.intArg); }});
        } else {
            static_assert(std::is_invocable_v<F, Object*>, "handlers take (), (int) or (Object*)");
            onHandler(name, {HandlerBinding::Arg::Object,
                             [fn](const HandlerCall& c) { fn(c.objectArg); }});
        }
    }

  protected:
    virtual void field(const char* name, bool isPublic, const FieldType& type, void* value) = 0;
    virtual void onHandler(const char* /*name*/, HandlerEntry /*entry*/) {}
};

}  // namespace tf
