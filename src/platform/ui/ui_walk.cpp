#include "platform/ui/ui_walk.h"

#include <algorithm>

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
    std::vector<Canvas*> out;
    for (Canvas* c : world.findComponents<Canvas>())
        if (c->enabled() && canvasOf(c->object()) == c) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

void walkUi(World& world, const UiVisitor& visit) {
    for (Canvas* c : canvasesInDrawOrder(world)) {
        Object& root = c->object();
        walk(root, canvasFrame(*c), childGroupState(GroupState{}, root), visit);
    }
}

}  // namespace tf
