/*
 * Resolves a name or partial path to a single interface element by walking the whole interface and
 * collecting each match. Gathering them all, not stopping at the first, is what lets an ambiguous
 * name be refused with a count. The reason is written only on failure; on success it is left as it
 * was.
 */
#include "platform/ui/ui_lookup.h"

#include <vector>

#include "platform/core/world.h"
#include "platform/ui/ui_frame.h"
#include "platform/ui/ui_walk.h"

namespace tf {

namespace {

bool matches(const Object& o, const std::string& nameOrPath) {
    if (nameOrPath.find('/') == std::string::npos) return o.name() == nameOrPath;
    const std::string path = o.path();
    if (path == nameOrPath) return true;
    // The longer-than test keeps the index below in range, and the slash test demands whole names:
    // "Panel/Ok" does not match "Canvas/SidePanel/Ok".
    return path.size() > nameOrPath.size() &&
           path.compare(path.size() - nameOrPath.size(), nameOrPath.size(), nameOrPath) == 0 &&
           path[path.size() - nameOrPath.size() - 1] == '/';
}

}  // namespace

Object* findUiElement(World& world, const std::string& nameOrPath, std::string& why) {
    std::vector<Object*> found;
    walkUi(world, [&](Object& o, const UiFrame&, const GroupState&) {
        if (matches(o, nameOrPath)) found.push_back(&o);
    });
    if (found.size() == 1) return found.front();
    if (found.empty())
        why = "no active interface element named \"" + nameOrPath + "\"";
    else
        why = std::to_string(found.size()) + " active interface elements named \"" + nameOrPath +
              "\"";
    return nullptr;
}

std::optional<Rect> uiScreenRect(World& world, const std::string& nameOrPath, std::string& why) {
    Object* o = findUiElement(world, nameOrPath, why);
    if (!o) return std::nullopt;
    return frameOf(*o).screenRect();
}

}  // namespace tf
