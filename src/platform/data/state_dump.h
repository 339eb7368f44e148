// The state dump (--dump-state): one JSON document of everything a test or tool may want to
// check after a run. Its shape (docs/scene_format.md, docs/automation.md):
//
//   {"scene": {"index", "name"}, "frame", "time", "timeScale",
//    "settings": {key: value, ...},               every saved setting that exists
//    "objects": [{"path", "active", "activeSelf", "position": [x, y, z],
//                 "components": [{"type", "enabled", "fields": {name: value, ...}}]}]}
//
// Objects come in World::allObjects() order (scene, then survivors; templates are not dumped);
// fields are every registered field, public and private, under its code name, written as
// field_json writes them. Adding keys is compatible; renaming or removing them is not.
#pragma once

#include <nlohmann/json.hpp>

namespace tf {

class World;
class Object;

nlohmann::json dumpState(World& world);
nlohmann::json dumpObject(Object& object);

}  // namespace tf
