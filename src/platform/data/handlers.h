// The bindable handlers of a component, as its describe registers them, and calling a binding.
// Scene buttons hold a HandlerBinding; the loader checks it against these registrations, and
// the widget that fires it calls invokeBinding.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/fields.h"

namespace tf {

struct NamedHandler {
    std::string name;
    HandlerEntry entry;
};

std::vector<NamedHandler> handlersOf(Component& c);
std::optional<HandlerEntry> findHandler(Component& c, std::string_view name);

// Calls the bound handler. False when there is nothing to call: the binding is empty, its
// target is gone, or the target no longer registers the handler with that argument.
bool invokeBinding(const HandlerBinding& binding);

const char* handlerArgName(HandlerBinding::Arg arg);

}  // namespace tf
