/*
 * Passes a component's requests on to the object that carries it and to that object's world, so it
 * must be on an object before its transform, world or sequences are used.
 */
#include "platform/core/component.h"

#include <typeindex>
#include <unordered_map>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"

namespace tf {

Component::~Component() = default;

int componentCastKind(const std::type_info& type) {
    static std::unordered_map<std::type_index, int> kinds;
    // The size is read before the insertion, so the first type met gets 0 and the next 1; a known
    // type keeps its number.
    return kinds.try_emplace(std::type_index(type), int(kinds.size())).first->second;
}

void Component::describe(Fields&) {}

Transform& Component::transform() const {
    return object_->transform();
}
World& Component::world() const {
    return object_->world();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // While the object is still unattached, or once the component is dead, only the flag changes
    // and the world is not called.
    if (!alive() || !object_->attached_) return;
    if (on)
        world().enableComponent(*this);
    else
        world().disableComponent(*this);
}

const std::string& Component::typeName() const {
    static const std::string unknown = "Component";
    return type_ ? type_->name : unknown;
}

void Component::start(Sequence sequence) {
    start(std::string(), std::move(sequence));
}

void Component::start(std::string name, Sequence sequence) {
    world().sequences().start(*this, std::move(name), std::move(sequence));
}

void Component::stop(std::string_view name) {
    world().sequences().stop(*this, name);
}

void Component::stopAll() {
    world().sequences().stopAll(*this);
}

void Component::removeSelf() {
    world().remove(*this);
}

}  // namespace tf
