#include "platform/ui/ui_walk.h"

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_draw_list.h"

namespace tf {

namespace {

void walk(Object& o, const UiFrame& frame, const GroupState& group, const UiVisitor& visit) {
    visit(o, frame, group);
    for (Object* child : o.children()) {
        if (!child->alive() || !child->activeInHierarchy()) continue;
        walk(*child, childFrame(frame, *child), childGroupState(group, *child), visit);
    }
}

}  // namespace

std::vector<Canvas*> canvasesInDrawOrder(World& world) {
    // A canvas inside another lays out as a plain element of the outer one.
    std::vector<Canvas*> out = activeCanvases(world);
    std::erase_if(out, [](Canvas* c) { return canvasOf(c->object()) != c; });
    return out;
}

void walkUi(World& world, const UiVisitor& visit) {
    for (Canvas* c : canvasesInDrawOrder(world)) {
        Object& root = c->object();
        walk(root, canvasFrame(*c), childGroupState(GroupState{}, root), visit);
    }
}

}  // namespace tf
