// Calling a handler that scene data bound by name, saying why when it cannot be called: the
// binding's target was removed after the load checked it, or (for bindings made in code) the
// target does not register the handler with that argument kind.
#pragma once

#include <string>

#include "platform/data/fields.h"

namespace tf {

// An object argument that was removed arrives as none.
bool callHandler(const HandlerBinding& binding, std::string& why);

}  // namespace tf
