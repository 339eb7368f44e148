// The help panel's two pages, opened from the levels menu: how to fly the aircraft, then how to
// drive and aim the tank and the gun boat. A page is active only while it shows or while its
// hide clip plays: going back from a page deactivates it once that clip has ended. Clicks that
// come while the page concerned is still moving are dropped.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace tf {

class CanvasGroup;
class MainMenu;

class HelpMenu : public Component {
  public:
    Ref<CanvasGroup> helpPage2;

    void describe(Fields& f) override;
    void onStart() override;

    void NextButtonClickEvent();
    void BackButtonClickEvent();
    void BackButtonP2ClickEvent();

  private:
    Sequence HideAndDisable(Ref<CanvasGroup> panel);
    CanvasGroup* ownPanel() const;

    Ref<CanvasGroup> levelsPanel;
    Ref<MainMenu> mainMenu;
};

}  // namespace tf
