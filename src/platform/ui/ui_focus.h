// The keyboard's and gamepad's focus: one button at a time that a press (Space, Enter, a
// pad's A) clicks, drawn with a frame around it while it is shown.
//
// The buttons it moves between are the focus targets: focusable, usable buttons with a
// handler whose centre a finger could touch (nothing above them takes the touch) and that
// lie on the screen. Tab and Shift+Tab step through them in reading order (top to bottom,
// then left to right); the arrows and a D-pad go to the nearest one in that direction. The
// focus is hidden until a focus key is pressed and again when a finger or the mouse is used;
// the first focus key only shows it, on the focused button if it is still a target, else on
// the first target in reading order. A focused button that stops being a target hands the
// focus on to the first one left.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/system.h"
#include "platform/math/math.h"

namespace tf {

class Button;
class World;
struct UiDrawable;

class UiFocus : public System {
  public:
    explicit UiFocus(World& world) : world_(world) {}

    // The focus targets in reading order.
    std::vector<Button*> targets() const;
    bool hasTargets() const { return !targets().empty(); }

    // Steps through the targets in reading order (+1 next, -1 previous), wrapping around.
    void step(int by);
    // Moves to the nearest target in a screen direction (y up); stays when there is none.
    void move(vec2 direction);
    // The focused button, if it is still a target; shows the focus.
    Button* focused();
    bool shown() const { return shown_; }
    void hide() { shown_ = false; }

    // The screen rectangle of the shown focus, if any.
    std::optional<Rect> frameRect() const;
    // The frame around the shown focus, as four thin images on top of everything.
    void appendFrame(std::vector<UiDrawable>& out) const;

  private:
    // Shows the focus; true if it was hidden (the key that showed it does nothing else).
    bool show(const std::vector<Button*>& targets);

    World& world_;
    Ref<Button> focused_;
    bool shown_ = false;
};

}  // namespace tf
