/*
 * Switches a panel by pairing its clip with its input flag, reports whether an object is still
 * moving, and looks up a button's label and picture. The lookups take a null pointer and hand back
 * null or a default picture, so callers can chain them over references left unset in the scene.
 */
#include "menus/menu_steps.h"

#include "level/panel_steps.h"
#include "platform/anim/animation.h"
#include "platform/anim/tweens.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tf {

void openPanel(CanvasGroup* panel) {
    if (!panel) return;
    playClip(panel, "show_panel");
    panel->blocksInput = true;
}

void closePanel(CanvasGroup* panel) {
    if (!panel) return;
    playClip(panel, "hide_panel");
    panel->blocksInput = false;
}

bool isAnimating(const Object& object) {
    // An object switched off mid-clip keeps its clip paused, not moving.
    if (!object.activeInHierarchy()) return false;
    // Tweens and clips are tracked separately, so either alone counts as moving; a world without a
    // tween system goes straight to the clip.
    if (const Tweens* tweens = object.world().system<Tweens>();
        tweens && tweens->isTweening(object))
        return true;
    const Animation* clips = object.getComponent<Animation>();
    return clips && clips->isPlaying();
}

CanvasGroup* panelOf(const Object* object) {
    return object ? object->getComponent<CanvasGroup>() : nullptr;
}

Text* buttonText(const Button* button) {
    return button ? button->object().getComponentInChildren<Text>(true) : nullptr;
}

PictureRef shownPicture(const Button* button) {
    const Image* image = button ? button->targetImage() : nullptr;
    return image ? image->picture : PictureRef{};
}

void showPicture(Button* button, const PictureRef& picture) {
    if (Image* image = button ? button->targetImage() : nullptr) image->picture = picture;
}

}  // namespace tf
