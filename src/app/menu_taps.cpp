#include "app/menu_taps.h"

#include <optional>
#include <string>

#include "platform/anim/animation.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_lookup.h"

namespace tf {

namespace {

// A button is tapped only when a tap would click it and nothing it sits on is still moving.
bool ready(const Object& element) {
    const Button* button = element.getComponent<Button>();
    if (!button || !button->usable()) return false;
    for (const Object* o = &element; o; o = o->parent())
        if (const auto* clips = o->getComponent<Animation>(); clips && clips->isPlaying())
            return false;
    return true;
}

}  // namespace

void MenuTaps::update(World& world, TouchTracker& tracker) {
    if (down_) {
        tracker.up(finger_, at_);
        down_ = false;
        pause_ = kPauseFrames;
        return;
    }
    if (pause_ > 0) {
        --pause_;
        return;
    }
    for (const char* name : kButtons) {
        std::string why;
        Object* element = findUiElement(world, name, why);
        if (!element || !ready(*element)) continue;
        const std::optional<Rect> rect = uiScreenRect(world, name, why);
        if (!rect) continue;
        at_ = rect->center();
        // A free finger: one still held from a level left behind must not be reused.
        finger_ = tracker.freeFingerId();
        tracker.down(finger_, at_);
        down_ = true;
        return;
    }
}

}  // namespace tf
