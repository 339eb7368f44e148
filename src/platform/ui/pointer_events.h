// Pointer events: what a finger does to interface elements, derived each frame from the raw
// touches. A component receives a kind of event by deriving from its handler interface.
//
// An event goes to the topmost element under the finger that receives touches (see
// PointerInput), then up to the nearest object, that element or an ancestor, that carries a
// handler for that kind; every handler of that kind on that object gets it. So a press on a
// button's label or icon reaches the button.
#pragma once

#include "platform/math/math.h"

namespace tf {

class Object;

enum class PointerEventKind { Down, Up, Enter, Leave, Click };
const char* pointerEventName(PointerEventKind k);

struct PointerEvent {
    PointerEventKind kind = PointerEventKind::Down;
    int fingerId = 0;
    vec2 position{0};           // screen pixels
    vec2 pressPosition{0};      // where the finger went down
    Object* element = nullptr;  // the element hit (none for a leave at lift-off)
};

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent& e) = 0;
};
// Goes to the object that took the down, wherever the finger is lifted.
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEvent& e) = 0;
};
class PointerEnterHandler {
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(const PointerEvent& e) = 0;
};
class PointerLeaveHandler {
  public:
    virtual ~PointerLeaveHandler() = default;
    virtual void onPointerLeave(const PointerEvent& e) = 0;
};
// A finger that went down and came up on the same click handler.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEvent& e) = 0;
};

}  // namespace tf
