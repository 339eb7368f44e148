// A button: clicked, it calls the handler bound to it in the scene. It shows its image's
// picture normally, and its press looks (pressed, highlighted, disabled pictures) while a
// finger holds it, hovers it, or while it cannot be used. An empty press look keeps the
// normal picture.
//
// A button is usable while it is interactable and every group above it is interactable and
// blocks input. A click on an unusable button calls nothing. It shows its disabled look while
// it or a group above it is not interactable.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/data/fields.h"
#include "platform/ui/pointer_events.h"

namespace tf {

class Image;

enum class PressLook { Normal, Highlighted, Pressed, Disabled };
const char* pressLookName(PressLook look);

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerEnterHandler,
               public PointerLeaveHandler,
               public PointerClickHandler {
  public:
    bool interactable = true;
    // Whether the keyboard's and gamepad's focus stops here (a level's in-game pause button
    // does not: while a level plays, the arrows steer, and P or Escape pause).
    bool focusable = true;
    // The image whose picture the press looks replace; none: the image on this object.
    Ref<Image> image;
    PictureRef pressedPicture;
    PictureRef highlightedPicture;
    PictureRef disabledPicture;
    HandlerBinding onClick;

    void describe(Fields& f) override;

    Image* targetImage() const;
    bool usable() const;
    PressLook pressLook() const;
    // The picture on screen now: the press look's, or the image's own.
    PictureRef shownPicture() const;
    // The press look now has a picture of its own (not the normal look, nor an empty one).
    bool lookHasPicture() const;
    // Makes the pressed picture the image's own, so the button keeps looking pressed (a
    // selected level, a chosen vehicle) until code sets another picture.
    void showPressedPicture();
    void setLooks(PictureRef pressed, PictureRef highlighted, PictureRef disabled);

    // Calls the bound handler as a click would, but only when usable; true if it was called.
    bool click();

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerEnter(const PointerEvent& e) override;
    void onPointerLeave(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;
    void onDisable() override;

  private:
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace tf
