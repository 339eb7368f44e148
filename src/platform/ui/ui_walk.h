// One pass over every active interface object of a world in draw order, with each object's
// frame and group state worked out on the way down. Drawing and touch tests share it, so
// what is drawn on top is what a finger touches.
//
// The visitor is a template parameter rather than a std::function: a held finger walks the
// whole interface every frame, and an indirect call per element was a good part of that walk.
#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_frame.h"

namespace tf {

class World;

// The canvases of a world in draw order.
std::vector<Canvas*> canvasesInDrawOrder(World& world);

namespace ui_walk_detail {

template <class F>
void walk(Object& o, const UiFrame& frame, const GroupState& group, F& visit) {
    visit(o, frame, group);
    for (Object* child : o.children()) {
        if (!child->alive() || !child->activeInHierarchy()) continue;
        walk(*child, childFrame(frame, *child), childGroupState(group, *child), visit);
    }
}

}  // namespace ui_walk_detail

// `visit(Object&, const UiFrame&, const GroupState&)` for each object, a parent before its
// children.
template <class F>
void walkUi(World& world, F&& visit) {
    for (Canvas* c : canvasesInDrawOrder(world)) {
        Object& root = c->object();
        ui_walk_detail::walk(root, canvasFrame(*c), childGroupState(GroupState{}, root), visit);
    }
}

}  // namespace tf
