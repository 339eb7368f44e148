/*
 * Input moves between two panels as a pair of opposite steps: showing dims the menu's own panel
 * and lights the notification, hiding reverses both. The OK handler works out the panel from the
 * object it is given and takes the hiding path.
 */
#include "menus/base_menu.h"

#include "menus/menu_steps.h"
#include "platform/core/object.h"
#include "platform/data/fields.h"
#include "platform/ui/canvas_group.h"

namespace tf {

namespace {

void setGroup(CanvasGroup* group, float alpha, bool takesInput) {
    if (!group) return;
    group->alpha = alpha;
    group->interactable = takesInput;
    group->blocksInput = takesInput;
}

}  // namespace

void BaseMenu::describe(Fields& f) {
    f.handler("NotificationOkButtonClickEvent",
              [this](Object* notification) { NotificationOkButtonClickEvent(notification); });
}

CanvasGroup* BaseMenu::ownPanel() const {
    return object().getComponent<CanvasGroup>();
}

void BaseMenu::ShowNotificationPanel(CanvasGroup* notificationPanel) {
    setGroup(ownPanel(), kDimmedAlpha, false);
    setGroup(notificationPanel, 1, true);
}

// Nothing is saved when the notification opens, so the own panel comes back at alpha 1 with input
// on, whatever it held before.
void BaseMenu::HideNotificationPanel(CanvasGroup* notificationPanel) {
    setGroup(notificationPanel, 0, false);
    setGroup(ownPanel(), 1, true);
}

void BaseMenu::NotificationOkButtonClickEvent(Object* notification) {
    HideNotificationPanel(panelOf(notification));
}

}  // namespace tf
