/*
 * Finds a component's handlers by running its describe with a visitor that keeps handler
 * registrations and drops fields. Nothing is cached: each lookup runs describe again on the given
 * instance, and a binding is called through the entry found that way.
 */
#include "platform/data/handlers.h"

#include "platform/core/component.h"

namespace tf {

namespace {

class HandlerCollector : public Fields {
  public:
    std::vector<NamedHandler> handlers;

  protected:
    void field(const char*, bool, const FieldType&, void*) override {}
    void onHandler(const char* name, HandlerEntry entry) override {
        handlers.push_back({name, std::move(entry)});
    }
};

}  // namespace

std::vector<NamedHandler> handlersOf(Component& c) {
    HandlerCollector collector;
    c.describe(collector);
    // The move is explicit because returning a member of a local would otherwise copy the vector.
    return std::move(collector.handlers);
}

std::optional<HandlerEntry> findHandler(Component& c, std::string_view name) {
    for (NamedHandler& h : handlersOf(c))
        if (h.name == name) return std::move(h.entry);
    return std::nullopt;
}

bool invokeBinding(const HandlerBinding& binding) {
    Component* target = binding.target.get();
    if (!target || binding.empty()) return false;
    std::optional<HandlerEntry> entry = findHandler(*target, binding.handler);
    // An entry reads just the HandlerCall member of its own argument kind, so a mismatch would
    // hand it a default 0 or null.
    if (!entry || entry->arg != binding.arg) return false;
    entry->call({binding.arg, binding.intArg, binding.objectArg.get()});
    return true;
}

const char* handlerArgName(HandlerBinding::Arg arg) {
    switch (arg) {
        case HandlerBinding::Arg::None:
            return "no argument";
        case HandlerBinding::Arg::Int:
            return "an integer";
        case HandlerBinding::Arg::Object:
            return "an object";
    }
    return "?";
}

}  // namespace tf
