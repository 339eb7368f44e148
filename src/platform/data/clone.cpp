/*
 * Copies an object tree in two passes. The first builds the objects and default components and
 * records which copy belongs to which original; the second copies the field values and looks up
 * every live object or component reference in those records. The passes cannot be merged, because
 * a field may refer to an object that comes later in the tree. Fields are reached through
 * describe, which hands out a type and an address for each one.
 */
#include "platform/data/clone.h"

#include <unordered_map>

#include "platform/core/world.h"

namespace tf {

namespace {

class SlotCollector : public Fields {
  public:
    std::vector<FieldSlot> slots;

  protected:
    void field(const char* name, bool isPublic, const FieldType& type, void* value) override {
        // Only addresses are kept: the slot is valid while the component lives, and the FieldType
        // must outlive this call.
        slots.push_back({name, isPublic, &type, value});
    }
};

template <class T>
void assign(const void* from, void* to) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
}

}  // namespace

std::vector<FieldSlot> fieldSlots(Component& c) {
    SlotCollector s;
    c.describe(s);
    // The vector is a member of a local, which a plain return would copy, hence the explicit move.
    return std::move(s.slots);
}

// Both addresses must point to the C++ type that belongs to t.kind, since the casts are unchecked.
void copyField(const FieldType& t, const void* from, void* to, const Remap& remap) {
    switch (t.kind) {
        case FieldKind::Bool:
            assign<bool>(from, to);
            break;
        case FieldKind::Int:
            assign<int32_t>(from, to);
            break;
        case FieldKind::Float:
            assign<float>(from, to);
            break;
        case FieldKind::String:
            assign<std::string>(from, to);
            break;
        case FieldKind::Vec2:
            assign<vec2>(from, to);
            break;
        case FieldKind::Vec3:
            assign<vec3>(from, to);
            break;
        case FieldKind::Rect:
            assign<Rect>(from, to);
            break;
        case FieldKind::Color:
            assign<Color>(from, to);
            break;
        case FieldKind::LayerMask:
            assign<LayerMask>(from, to);
            break;
        case FieldKind::Picture:
            assign<PictureRef>(from, to);
            break;
        case FieldKind::Sound:
            assign<SoundRef>(from, to);
            break;
        // Not remapped: the copy goes on using the same template as the original.
        case FieldKind::Template:
            assign<TemplateRef>(from, to);
            break;
        case FieldKind::Enum:
            t.enumSet(to, t.enumGet(from));
            break;
        case FieldKind::Object: {
            Object* o = static_cast<const Ref<Object>*>(from)->get();
            *static_cast<Ref<Object>*>(to) = Ref<Object>(o ? remap.object(o) : nullptr);
            break;
        }
        case FieldKind::Component: {
            // The slot's exact type is not known here, so it is read and written through the field
            // type's own functions.
            Component* c = t.getComponent(from);
            t.setComponent(to, c ? remap.component(c) : nullptr);
            break;
        }
        case FieldKind::Binding: {
            const auto& a = *static_cast<const HandlerBinding*>(from);
            auto& b = *static_cast<HandlerBinding*>(to);
            // The whole binding is copied first, which brings the handler name and the argument;
            // then only the references that are live are replaced by their remapped counterparts.
            b = a;
            if (Component* c = a.target.get()) b.target = Ref<Component>(remap.component(c));
            if (Object* o = a.objectArg.get()) b.objectArg = Ref<Object>(remap.object(o));
            break;
        }
        case FieldKind::Array: {
            auto* src = const_cast<void*>(from);
            const size_t n = t.size(src);
            // The target gets its length first, so that at(to, i) has an element to return and
            // surplus elements go away.
            t.resize(to, n);
            for (size_t i = 0; i < n; ++i) copyField(*t.element, t.at(src, i), t.at(to, i), remap);
            break;
        }
    }
}

Object* cloneTree(World& world, const Object& original) {
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;
    std::vector<std::pair<Component*, Component*>> pairs;

    // First the shape: objects and empty components.
    std::function<Object*(const Object&, Object*)> copyShape = [&](const Object& src,
                                                                   Object* parent) -> Object* {
        Object& dst = world.createDetached(src.name());
        dst.setTag(src.tag());
        dst.setLayer(src.layer());
        dst.setHideFlags(src.hideFlags());
        dst.setActive(src.activeSelf());
        if (parent) dst.setParent(parent, false);
        dst.transform().setLocalPosition(src.transform().localPosition());
        dst.transform().setLocalRotation(src.transform().localRotation());
        dst.transform().setLocalScale(src.transform().localScale());
        objects[&src] = &dst;
        for (auto& c : src.components()) {
            // What is skipped here gets no entry in the maps, nor a pair for the second pass.
            if (!c->alive() || !c->type()) continue;
            std::unique_ptr<Component> made = c->type()->create();
            made->setEnabled(c->enabled());
            Component& added = dst.addComponent(std::move(made), c->type());
            components[c.get()] = &added;
            pairs.emplace_back(c.get(), &added);
        }
        for (Object* k : src.children())
            if (k->alive()) copyShape(*k, &dst);
        return &dst;
    };
    Object* root = copyShape(original, nullptr);

    // Then the values, with references into the tree moved onto the copy.
    Remap remap{[&](Object* o) {
                    auto it = objects.find(o);
                    // A pointer with no entry lies outside the copied tree and is returned
                    // unchanged.
                    return it == objects.end() ? o : it->second;
                },
                [&](Component* c) {
                    auto it = components.find(c);
                    return it == components.end() ? c : it->second;
                }};
    for (auto& [from, to] : pairs) {
        std::vector<FieldSlot> a = fieldSlots(*from), b = fieldSlots(*to);
        // Slots are matched by position, which relies on describe visiting the fields of both
        // components in the same order.
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            copyField(*a[i].type, a[i].value, b[i].value, remap);
    }
    return root;
}

}  // namespace tf
