#include "platform/data/registry.h"

#include <cxxabi.h>

#include <cstdlib>

namespace tf {

const ComponentType& Registry::add(std::string name, std::type_index type,
                                   std::function<std::unique_ptr<Component>()> create,
                                   bool frameHook, bool fixedStepHook, bool beforeRenderHook,
                                   bool visibilityHook) {
    ComponentType* entry;
    if (auto it = byType_.find(type); it != byType_.end()) {
        entry = it->second;
        // A kind that code added before start-up registered itself under its C++ name; its
        // scene name takes over now, so scenes find it whatever ran first.
        if (entry->name != name && entry->name == demangle(type.name())) {
            if (auto old = byName_.find(entry->name); old != byName_.end() && old->second == entry)
                byName_.erase(old);
            entry->name = name;
        }
    } else {
        entries_.push_back(
            std::make_unique<ComponentType>(ComponentType{name, type, std::move(create)}));
        entry = entries_.back().get();
        byType_.emplace(type, entry);
    }
    // A name registered again (two test files defining a kind of the same name) names the kind
    // of the latest registration; entries themselves live as long as the registry.
    byName_[entry->name] = entry;
    entry->frameHook = frameHook;
    entry->fixedStepHook = fixedStepHook;
    entry->beforeRenderHook = beforeRenderHook;
    entry->visibilityHook = visibilityHook;
    return *entry;
}

const ComponentType* Registry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::string Registry::nameOf(const std::type_info& type) const {
    if (const ComponentType* t = find(std::type_index(type))) return t->name;
    return demangle(type.name());
}

std::vector<const ComponentType*> Registry::all() const {
    std::vector<const ComponentType*> out;
    for (auto& [name, t] : byName_) out.push_back(t);
    return out;
}

std::string Registry::demangle(const char* name) {
    int status = 0;
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : name;
    std::free(d);
    // "tf::GamePlay" reads as "GamePlay" in scenes and messages.
    if (out.rfind("tf::", 0) == 0) out = out.substr(4);
    return out;
}

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace tf
