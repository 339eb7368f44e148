/*
 * Keeps one table of template roots per world, created on first request; find and add use the key
 * exactly as given, so callers must normalise alike for both.
 */
#include "platform/data/template_library.h"

#include <filesystem>
#include <memory>

#include "platform/core/object.h"

namespace tf {

TemplateLibrary& TemplateLibrary::of(World& world) {
    static std::unordered_map<const World*, std::unique_ptr<TemplateLibrary>> libraries;
    auto& lib = libraries[&world];
    if (!lib) lib = std::make_unique<TemplateLibrary>();
    return *lib;
}

std::string TemplateLibrary::key(std::string_view file) {
    return std::filesystem::path(file).lexically_normal().generic_string();
}

Object* TemplateLibrary::find(const std::string& key) const {
    auto it = byFile_.find(key);
    return it == byFile_.end() ? nullptr : it->second.get();
}

// Overwrites, so a reloaded template replaces a dead entry under its key.
void TemplateLibrary::add(const std::string& key, Object& root) {
    byFile_[key] = Ref<Object>(&root);
}

}  // namespace tf
