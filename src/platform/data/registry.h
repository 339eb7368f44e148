// The registry of component kinds: one entry per kind with its scene name and a factory.
// Kinds are registered explicitly at start-up (engine kinds, then game kinds) so the set is
// the same on every host; a kind added from code before registration (a test's own component)
// registers itself under its C++ name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace tf {

class Component;
class Camera;

struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    // False when the kind does not override onFrame (onFixedStep): the world's walk for that
    // hook then never visits its components, which would only call the empty base hook.
    bool frameHook = true;
    bool fixedStepHook = true;
    bool frameHooks() const { return frameHook || fixedStepHook; }
    // False when it does not override onBeforeRender: a world that never held a component of
    // such a kind has no before-render hook to run.
    bool beforeRenderHook = true;
    // False when it overrides neither onVisible nor onHidden nor onBeforeRender: a renderer
    // whose object holds none of those needs its visibility only when someone asks for it.
    bool visibilityHook = true;
};

// Whether a kind may override onFrame, or onFixedStep. Taking the hook's address names the
// class that declares it last; a hook the check cannot see (not public) counts as overridden.
template <class T, class Base>
constexpr bool mayOverrideOnFrame() {
    if constexpr (requires { &T::onFrame; })
        return !std::is_same_v<decltype(&T::onFrame), void (Base::*)()>;
    else
        return true;
}
template <class T, class Base>
constexpr bool mayOverrideOnFixedStep() {
    if constexpr (requires { &T::onFixedStep; })
        return !std::is_same_v<decltype(&T::onFixedStep), void (Base::*)()>;
    else
        return true;
}
template <class T, class Base>
constexpr bool mayOverrideOnBeforeRender() {
    if constexpr (requires { &T::onBeforeRender; })
        return !std::is_same_v<decltype(&T::onBeforeRender), void (Base::*)(Camera&)>;
    else
        return true;
}
template <class T, class Base>
constexpr bool mayOverrideVisibilityHooks() {
    bool visible = true, hidden = true;
    if constexpr (requires { &T::onVisible; })
        visible = !std::is_same_v<decltype(&T::onVisible), void (Base::*)()>;
    if constexpr (requires { &T::onHidden; })
        hidden = !std::is_same_v<decltype(&T::onHidden), void (Base::*)()>;
    return visible || hidden || mayOverrideOnBeforeRender<T, Base>();
}
template <class T, class Base>
constexpr bool mayOverrideFrameHooks() {
    return mayOverrideOnFrame<T, Base>() || mayOverrideOnFixedStep<T, Base>();
}

class Registry {
  public:
    template <class T>
    const ComponentType& add(std::string name) {
        return add(
            std::move(name), std::type_index(typeid(T)),
            [] { return std::unique_ptr<Component>(new T()); }, mayOverrideOnFrame<T, Component>(),
            mayOverrideOnFixedStep<T, Component>(), mayOverrideOnBeforeRender<T, Component>(),
            mayOverrideVisibilityHooks<T, Component>());
    }
    const ComponentType& add(std::string name, std::type_index type,
                             std::function<std::unique_ptr<Component>()> create,
                             bool frameHook = true, bool fixedStepHook = true,
                             bool beforeRenderHook = true, bool visibilityHook = true);

    template <class T>
    const ComponentType& ensure() {
        if (const ComponentType* t = find(std::type_index(typeid(T)))) return *t;
        return add<T>(demangle(typeid(T).name()));
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    // The registered name of a kind, or its C++ name.
    std::string nameOf(const std::type_info& type) const;
    // Every kind, sorted by name.
    std::vector<const ComponentType*> all() const;

    static std::string demangle(const char* name);

  private:
    std::vector<std::unique_ptr<ComponentType>> entries_;
    std::map<std::string, ComponentType*, std::less<>> byName_;
    std::map<std::type_index, ComponentType*> byType_;
};

// The one registry of the process.
Registry& registry();

}  // namespace tf
