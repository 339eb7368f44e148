/*
 * Resolves a handler by name on the binding's target and calls it, after checking the target, the
 * name and the argument kind in that order. The first check that fails fills `why` and nothing is
 * called.
 */
#include "platform/ui/handler_call.h"

#include "platform/core/component.h"
#include "platform/data/handlers.h"

namespace tf {

bool callHandler(const HandlerBinding& binding, std::string& why) {
    Component* target = binding.target.get();
    if (!target) {
        why = "its target was removed";
        return false;
    }
    std::optional<HandlerEntry> entry = findHandler(*target, binding.handler);
    if (!entry) {
        why = target->typeName() + " has no handler " + binding.handler;
        return false;
    }
    // Kinds must match exactly; no conversion is tried.
    if (entry->arg != binding.arg) {
        why = target->typeName() + "." + binding.handler + " takes " + handlerArgName(entry->arg) +
              ", the binding gives " + handlerArgName(binding.arg);
        return false;
    }
    entry->call({binding.arg, binding.intArg, binding.objectArg.get()});
    return true;
}

}  // namespace tf
