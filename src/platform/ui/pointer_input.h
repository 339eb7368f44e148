// Turns the raw touches of a frame into pointer events on interface elements.
//
// A system: its update runs after the frame hooks and the timed sequences, in the same frame
// as the touch, so a click handler runs in the frame the finger lifts (and a handler that
// starts a tween or a clip sees it move from the next frame, as any other start does). The
// raw touches stay in world.input() for the game to read whatever the interface does.
//
// Which element a finger is on: the topmost (last drawn) element under it among images,
// texts and buttons on active objects that are raycast targets and whose groups all block
// input. If that element's groups are not all interactable, the touch stops there and
// nothing receives it: a dimmed panel that still blocks swallows touches.
//
// Per finger: began gives enter (to the new chain of objects under it) and down; a move
// gives leave and enter as the chain changes; lift-off gives up (to the object that took the
// down), then click (when the finger is still over the same click handler), then leave.
// A cancelled touch gives up and leave, no click.
#pragma once

#include <map>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/system.h"
#include "platform/math/math.h"
#include "platform/ui/pointer_events.h"

namespace tf {

class World;
class Object;

class PointerInput : public System {
  public:
    explicit PointerInput(World& world) : world_(world) {}
    void update(float dt) override;

    // The element a finger at `screen` would touch, or none (also none when it is blocked).
    Object* elementAt(vec2 screen) const;

  private:
    struct Finger {
        std::vector<Ref<Object>> hover;  // the hit element and its ancestors
        Ref<Object> upTarget;            // chosen at the down; gets the up
        Ref<Object> clickTarget;         // a lift-off over it is a click
        vec2 pressPosition{0};
        bool seen = false;
    };
    void began(Finger& f, const PointerEvent& e, bool press);
    void lifted(Finger& f, PointerEvent e, bool cancelled);
    void hover(Finger& f, const PointerEvent& e, Object* hit);

    World& world_;
    std::map<int, Finger> fingers_;
};

// The nearest object at or above `from` with a handler of this kind.
Object* pointerTarget(Object* from, PointerEventKind kind);
// Gives an event to every handler of its kind on `target`.
void deliverPointerEvent(Object& target, const PointerEvent& e);

}  // namespace tf
