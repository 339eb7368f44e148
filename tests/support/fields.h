// Reading a component's registered fields in tests, through the same description that scenes,
// copies and the state dump use.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/data/clone.h"

namespace tf::test {

// "pub name" or "priv name" for every registered field, in registration order.
inline std::vector<std::string> registeredFields(Component& c) {
    std::vector<std::string> out;
    for (const FieldSlot& s : fieldSlots(c))
        out.push_back(std::string(s.isPublic ? "pub " : "priv ") + s.name);
    return out;
}

// A registered field, private ones included, by its name; a missing field fails the test.
template <class T>
T& fieldOf(Component& c, std::string_view name) {
    for (const FieldSlot& s : fieldSlots(c))
        if (name == s.name) return *static_cast<T*>(s.value);
    ADD_FAILURE() << "no field " << name;
    static T none{};
    return none;
}

// Every registered field of a component by name, for reading several defaults at once.
struct Seen {
    std::vector<std::string> names;  // "pub name" / "priv name", in order
    std::map<std::string, void*> slots;
    template <class T>
    T at(const char* n) const {
        return *static_cast<const T*>(slots.at(n));
    }
};

inline Seen seen(Component& c) {
    Seen s;
    for (const FieldSlot& f : fieldSlots(c)) {
        s.names.push_back(std::string(f.isPublic ? "pub " : "priv ") + f.name);
        s.slots[f.name] = f.value;
    }
    return s;
}

}  // namespace tf::test
