/*
 * Walks the world's objects and their live components into a JSON tree, reading values through the
 * registered field slots, so no component kind needs dump code of its own here.
 */
#include "platform/data/state_dump.h"

#include "platform/core/world.h"
#include "platform/data/clone.h"
#include "platform/data/field_json.h"
#include "platform/store/store.h"

namespace tf {

using nlohmann::json;

json dumpObject(Object& o) {
    json components = json::array();
    for (auto& c : o.components()) {
        // A component that is no longer alive can still be listed. With the second of three
        // skipped, index 1 in the dump is the third.
        if (!c->alive()) continue;
        json fields = json::object();
        for (const FieldSlot& s : fieldSlots(*c)) fields[s.name] = writeField(*s.type, s.value);
        components.push_back(
            {{"type", c->typeName()}, {"enabled", c->enabled()}, {"fields", std::move(fields)}});
    }
    // writeField reads through a pointer, so the value needs a named local to point at.
    const vec3 p = o.transform().position();
    return {{"path", o.path()},
            {"active", o.activeInHierarchy()},
            {"activeSelf", o.activeSelf()},
            {"position", writeField(fieldTypeOf<vec3>(), &p)},
            {"components", std::move(components)}};
}

json dumpState(World& world) {
    // Made an object explicitly so that an empty store dumps as {} and not null.
    json settings = json::object();
    for (const auto& [key, value] : world.store().all()) settings[key] = value;
    json objects = json::array();
    for (Object* o : world.allObjects()) objects.push_back(dumpObject(*o));
    const float timeScale = world.clock().timeScale();
    return {{"scene", {{"index", world.sceneIndex()}, {"name", world.sceneName()}}},
            {"frame", world.frameCount()},
            {"time", world.clock().time()},
            {"timeScale", writeField(fieldTypeOf<float>(), &timeScale)},
            {"settings", std::move(settings)},
            {"objects", std::move(objects)}};
}

}  // namespace tf
