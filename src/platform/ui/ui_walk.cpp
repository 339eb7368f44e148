#include "platform/ui/ui_walk.h"

#include "platform/ui/canvas.h"

namespace tf {

std::vector<Canvas*> canvasesInDrawOrder(World& world) {
    // A canvas inside another lays out as a plain element of the outer one.
    std::vector<Canvas*> out = activeCanvases(world);
    std::erase_if(out, [](Canvas* c) { return canvasOf(c->object()) != c; });
    return out;
}

}  // namespace tf
