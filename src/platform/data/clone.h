// Copying an object tree through the registered fields of its components: every field,
// public and private, is copied; references that point into the copied tree are pointed at
// the copy's counterparts, the others are kept.
#pragma once

#include <functional>
#include <vector>

#include "platform/data/fields.h"

namespace tf {

class World;
class Object;

// A detached copy of `original` and its subtree (see World::attach), or null.
Object* cloneTree(World& world, const Object& original);

// One registered field of a component, as the describe visitor sees it.
struct FieldSlot {
    const char* name;
    bool isPublic;
    const FieldType* type;
    void* value;
};
std::vector<FieldSlot> fieldSlots(Component& c);

struct Remap {
    std::function<Object*(Object*)> object;
    std::function<Component*(Component*)> component;
};
void copyField(const FieldType& type, const void* from, void* to, const Remap& remap);

}  // namespace tf
