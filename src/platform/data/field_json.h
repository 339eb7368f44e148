// Field values as JSON: reading a scene's value into a registered field slot, with every rule
// of docs/scene_format.md checked, and writing a slot back out for the state dump and events.
//
// Reading never throws: on failure it returns false with `error` = "/json/pointer: problem",
// the pointer naming the innermost bad value (an array element, a binding's key); the slot may
// then hold part of the value, which is why a failed load discards everything it built. References
// are looked up through a resolver, because only the loader knows the ids and paths of the file
// being read and where templates live.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/data/asset_check.h"
#include "platform/data/fields.h"

namespace tf {

struct ReferenceResolver {
    // "#id" or "Root/Child" to an object of the file being read; null with `problem` set.
    std::function<Object*(const std::string& ref, std::string& problem)> object;
    // A template file relative to assets/ to its loaded root; null with `problem` set.
    std::function<Object*(const std::string& file, std::string& problem)> templateFile;
    // Whether a named model, picture or sound exists; unset: names are not checked.
    AssetCheck asset;
};

bool readField(const FieldType& type, void* slot, const nlohmann::json& value,
               const std::string& pointer, const ReferenceResolver& refs, std::string& error);

// True for kinds that name other objects; the loader reads those once every object exists.
bool holdsReferences(const FieldType& type);

// References as the target's path (null when there is none), templates as their file, enums
// and layers by name.
nlohmann::json writeField(const FieldType& type, const void* slot);

// `base` + "/" + `token`, with the token escaped as JSON pointers require.
std::string pointerJoin(const std::string& base, std::string_view token);
std::string pointerJoin(const std::string& base, size_t index);

}  // namespace tf
