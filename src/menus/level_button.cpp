/*
 * The lock is decided once, at creation, from the stored progress, and selection then passes
 * between buttons by click. A click searches the world for the selected button, unselects it and
 * selects this one, so no shared list or owner is needed. `SetSelected` does all the visible work
 * for both directions.
 */
#include "menus/level_button.h"

#include "menus/click_effect.h"
#include "menus/main_menu.h"
#include "menus/menu_steps.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/progress_rules.h"

namespace tf {

void LevelButton::describe(Fields& f) {
    f.pub("level", level);
    f.pub("unlockedImage", unlockedImage);
    f.pub("lockedImage", lockedImage);
    f.pub("lockedPressedImage", lockedPressedImage);
    f.pub("effect", effect);
    f.priv("selected", selected);
    f.priv("unlocked", unlocked);
    f.priv("menu", menu);
    f.handler("OnClick", [this] { OnClick(); });
}

// Progress made after creation does not unlock the button, since nothing reads the store again.
void LevelButton::onCreate() {
    if (!isLevelUnlocked(world().store(), level)) {
        unlocked = false;
        Button* button = object().getComponent<Button>();
        if (Text* number = buttonText(button)) number->setEnabled(false);
        showPicture(button, lockedImage);
        if (button) button->setLooks(lockedPressedImage, {}, {});
    }
    menu = Ref<MainMenu>(world().findComponent<MainMenu>());
}

void LevelButton::OnClick() {
    // A click on the button already selected ends here too, so the burst is not started again.
    if (!unlocked || selected) return;
    for (LevelButton* other : world().findComponents<LevelButton>())
        if (other->isSelected()) other->SetSelected(false);
    SetSelected(true);
}

// Callers must pass only unlocked buttons: the lock is not tested here, and unselecting shows
// `unlockedImage` even over a lock picture. Without a `MainMenu` the text keeps its colour, but
// the picture still changes.
void LevelButton::SetSelected(bool _selected) {
    selected = _selected;
    Button* button = object().getComponent<Button>();
    Text* number = buttonText(button);
    const MainMenu* colours = menu.get();
    if (selected) {
        if (number && colours) number->color = colours->highlightTextColor;
        if (button) button->showPressedPicture();
        start(playClickEffect(effect, object().getComponent<RectTransform>()));
    } else {
        if (number && colours) number->color = colours->normalTextColor;
        showPicture(button, unlockedImage);
    }
}

}  // namespace tf
