// The templates of a world by file. A template file is read once per run: every later use of
// the same file (a field, a "template" object, code asking by file) gets the same root, which
// lives among the world's template roots (never active, never found by lookups).
//
// The library is kept beside the world rather than in it, so the core knows nothing of files.
// Entries hold weak references: a world that is gone leaves only dead entries, which read as
// absent, so a new world that happens to reuse the address starts with no templates.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/ref.h"

namespace tf {

class Object;
class World;

class TemplateLibrary {
  public:
    static TemplateLibrary& of(World& world);

    // A template file name as scenes write it, normalised ("a/../b.json" is "b.json").
    static std::string key(std::string_view file);

    // By the file's full path, so that one file is one template however it was named.
    Object* find(const std::string& fullPath) const;
    void add(const std::string& fullPath, Object& root);

  private:
    std::unordered_map<std::string, Ref<Object>> byFile_;
};

}  // namespace tf
