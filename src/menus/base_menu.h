// What the levels, vehicles and upgrade menus share: a notification shown over their own panel.
//
// While a notification shows, the panel under it is dimmed to alpha 0.3 and takes no input,
// and the notification (a child panel that ignores its parents' groups) is opaque and takes
// the input; its OK button restores both. None of this plays a sound. Showing a notification
// that already shows, or hiding a hidden one, sets the same values again.
#pragma once

#include "platform/core/component.h"

namespace tf {

class CanvasGroup;
class Object;

class BaseMenu : public Component {
  public:
    static constexpr float kDimmedAlpha = 0.3f;

    void describe(Fields& f) override;

    void ShowNotificationPanel(CanvasGroup* notificationPanel);
    void HideNotificationPanel(CanvasGroup* notificationPanel);
    // Bound to each notification's OK button, with that notification's object.
    void NotificationOkButtonClickEvent(Object* notification);

  protected:
    // The panel this menu sits on.
    CanvasGroup* ownPanel() const;
};

}  // namespace tf
