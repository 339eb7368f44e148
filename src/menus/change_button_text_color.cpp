/*
 * Four pointer events feed one recolouring step: down and enter give the highlight colour, up and
 * leave the normal one. No press or hover state is kept, so the latest event decides.
 */
#include "menus/change_button_text_color.h"

#include "platform/core/object.h"
#include "platform/data/fields.h"
#include "platform/ui/text.h"

namespace tf {

void ChangeButtonTextColor::describe(Fields& f) {
    f.pub("normalTextColor", normalTextColor);
    f.pub("highlightTextColor", highlightTextColor);
    f.priv("buttonText", buttonText);
}

void ChangeButtonTextColor::onStart() {
    buttonText = Ref<Text>(object().getComponentInChildren<Text>());
}

void ChangeButtonTextColor::recolour(const Color& colour) {
    if (Text* text = buttonText.get()) text->color = colour;
}

void ChangeButtonTextColor::onPointerDown(const PointerEvent&) {
    recolour(highlightTextColor);
}
void ChangeButtonTextColor::onPointerEnter(const PointerEvent&) {
    recolour(highlightTextColor);
}
// Lifting while still over the button also gives the normal colour, which then stays until the
// next press or entry.
void ChangeButtonTextColor::onPointerUp(const PointerEvent&) {
    recolour(normalTextColor);
}
void ChangeButtonTextColor::onPointerLeave(const PointerEvent&) {
    recolour(normalTextColor);
}

}  // namespace tf
