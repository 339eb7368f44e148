/*
 * Keeps an object's tag, active flag, parent links and components, and tells the world when they
 * change. Until the object is attached, links are edited here directly and activation and
 * component registration are skipped.
 */
#include "platform/core/object.h"

#include "platform/core/world.h"

namespace tf {

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)) {}

Object::~Object() = default;

void Object::setTag(std::string t) {
    // Called on both sides of the change, so the world is told under the old tag and under the new
    // one.
    world_.tagsChanged(*this);
    tag_ = std::move(t);
    world_.tagsChanged(*this);
}

void Object::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    if (attached_ && alive()) world_.refreshActive(*this);
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Residence Object::residence() const {
    const Object* o = this;
    while (o->parent_) o = o->parent_;
    return o->residence_;
}

bool Object::isDescendantOf(const Object* ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void Object::setParent(Object* parent, bool keepWorld) {
    // Refusing a descendant as parent prevents a cycle, in which the walks up parent_ would never
    // end.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(this))) return;
    const vec3 pos = transform_.position();
    const quat rot = transform_.rotation();
    const vec3 scale = transform_.lossyScale();
    // Read while the old parent still links this object to its root; an object that becomes a root
    // below keeps this residence.
    const Residence res = residence();
    world_.tagsChangedInSubtree(*this);
    if (attached_)
        world_.detachFromParent(*this);
    else if (parent_)
        std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
    } else {
        residence_ = res;
        if (attached_) world_.rootList(res).push_back(this);
    }
    transform_.touch();
    if (keepWorld) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        const vec3 ps = parent ? parent->transform_.lossyScale() : vec3(1);
        // Per axis: world scale 6 under a parent scale of -2 gives 6 / 2 * -1 = -3. The floor
        // avoids dividing by zero, and a parent scale of 0 gives 0, as its sign is 0.
        transform_.setLocalScale(scale / glm::max(glm::abs(ps), vec3(1e-6f)) * glm::sign(ps));
    }
    if (attached_ && alive()) world_.refreshActive(*this);
}

Object* Object::findChild(std::string_view path) const {
    const Object* o = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        // The first live child of that name is final: a later sibling with the same name is not
        // tried if the rest of the path fails.
        for (Object* k : o->children_)
            if (k->alive() && k->name_ == part) {
                next = k;
                break;
            }
        if (!next) return nullptr;
        o = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never enters the loop and gives null, not this object.
    return o == this ? nullptr : const_cast<Object*>(o);
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component& Object::addComponent(std::unique_ptr<Component> c, const ComponentType* type) {
    Component& ref = *c;
    c->object_ = this;
    c->type_ = type;
    c->instanceId_ = world_.nextComponentId_++;
    c->castKind_ = componentCastKind(typeid(ref));
    components_.push_back(std::move(c));
    if (attached_ && alive()) world_.registerComponent(ref);
    return ref;
}

}  // namespace tf
