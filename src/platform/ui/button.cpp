/*
 * Tracks whether a finger holds or hovers the button and works out its look and picture afresh on
 * each request, so a change of flag or group needs no refresh step. Pointer events set the two
 * private flags whatever the button's state; usability is tested when a look is asked for or a
 * click arrives. A click that passes goes to the bound handler through callHandler.
 */
#include "platform/ui/button.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/handler_call.h"
#include "platform/ui/image.h"

namespace tf {

const char* pressLookName(PressLook look) {
    switch (look) {
        case PressLook::Normal:
            return "normal";
        case PressLook::Highlighted:
            return "highlighted";
        case PressLook::Pressed:
            return "pressed";
        case PressLook::Disabled:
            return "disabled";
    }
    return "?";
}

void Button::describe(Fields& f) {
    f.pub("interactable", interactable);
    f.pub("image", image);
    f.pub("pressedPicture", pressedPicture);
    f.pub("highlightedPicture", highlightedPicture);
    f.pub("disabledPicture", disabledPicture);
    f.pub("onClick", onClick);
    f.pub("focusable", focusable);
    f.priv("pressed", pressed_);
    f.priv("hovered", hovered_);
}

// The bound image wins; without one, the image component on the button's own object stands in.
// Null when there is neither, so callers must test it.
Image* Button::targetImage() const {
    if (Image* i = image.get()) return i;
    return object().getComponent<Image>();
}

// Stricter than the test for the disabled look: under a group that is interactable but does not
// block input, this is false while pressLook() can still return Normal.
bool Button::usable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    const GroupState g = groupStateOf(object());
    return g.interactable && g.blocksInput;
}

PressLook Button::pressLook() const {
    // Greyed only when it cannot be used for itself or its groups' interactable flags: a panel
    // that stops blocking input while it fades out keeps its buttons' looks.
    if (!interactable || !isActiveAndEnabled() || !groupStateOf(object()).interactable)
        return PressLook::Disabled;
    // A finger that slid off while holding leaves pressed without hovered, which falls through to
    // Normal; sliding back gives Pressed again.
    if (pressed_ && hovered_) return PressLook::Pressed;
    if (hovered_ && !pressed_) return PressLook::Highlighted;
    return PressLook::Normal;
}

namespace {

// The pointer refers to a member of `b`, so it must not outlive the button. Normal has no picture
// of its own and gives null.
const PictureRef* lookPicture(const Button& b, PressLook look) {
    switch (look) {
        case PressLook::Pressed:
            return &b.pressedPicture;
        case PressLook::Highlighted:
            return &b.highlightedPicture;
        case PressLook::Disabled:
            return &b.disabledPicture;
        case PressLook::Normal:
            break;
    }
    return nullptr;
}

}  // namespace

PictureRef Button::shownPicture() const {
    const PictureRef* look = lookPicture(*this, pressLook());
    if (look && !look->empty()) return *look;
    const Image* img = targetImage();
    return img ? img->picture : PictureRef{};
}

bool Button::lookHasPicture() const {
    const PictureRef* look = lookPicture(*this, pressLook());
    return look && !look->empty();
}

// Overwrites the image's own picture and keeps no copy of the old one, so a caller that wants it
// back must save it first.
void Button::showPressedPicture() {
    if (Image* img = targetImage()) img->picture = pressedPicture;
}

void Button::setLooks(PictureRef pressed, PictureRef highlighted, PictureRef disabled) {
    pressedPicture = std::move(pressed);
    highlightedPicture = std::move(highlighted);
    disabledPicture = std::move(disabled);
}

// False covers three cases: not usable, nothing bound, and a handler that could not be called.
// Only the last is logged, as the first two are ordinary states.
bool Button::click() {
    if (!usable() || onClick.empty()) return false;
    std::string why;
    if (!callHandler(onClick, why)) {
        world().log().warn(object().path() + ": click handler " + onClick.handler + ": " + why);
        return false;
    }
    return true;
}

void Button::onPointerDown(const PointerEvent&) {
    pressed_ = true;
}
void Button::onPointerUp(const PointerEvent&) {
    pressed_ = false;
}
void Button::onPointerEnter(const PointerEvent&) {
    hovered_ = true;
}
void Button::onPointerLeave(const PointerEvent&) {
    hovered_ = false;
}
void Button::onPointerClick(const PointerEvent&) {
    click();
}

void Button::onDisable() {
    // A button hidden while held must not come back looking pressed.
    pressed_ = false;
    hovered_ = false;
}

}  // namespace tf
