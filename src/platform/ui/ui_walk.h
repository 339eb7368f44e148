// One pass over every active interface object of a world in draw order, with each object's
// frame and group state worked out on the way down. Drawing and touch tests share it, so
// what is drawn on top is what a finger touches.
#pragma once

#include <functional>

#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_frame.h"

namespace tf {

class World;
class Object;

using UiVisitor = std::function<void(Object&, const UiFrame&, const GroupState&)>;
void walkUi(World& world, const UiVisitor& visit);

}  // namespace tf
