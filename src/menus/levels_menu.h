// The levels menu: the first panel of the menu scene. One button per level; the levels not yet
// reached are locked; one unlocked level is chosen (stored as "selected_level") and the next
// button opens the vehicles menu for it. Its other buttons open the settings and help panels
// and leave the game.
//
// Every visit of the menu scene starts with level 1 chosen and stored, whatever was chosen
// before. The locked looks are set once, at creation: progress changes only in the levels.
#pragma once

#include <vector>

#include "menus/base_menu.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "platform/data/fields.h"
#include "platform/math/math.h"

namespace tf {

class Button;
class CanvasGroup;
class MainMenu;
class Object;

class LevelsMenu : public BaseMenu {
  public:
    PictureRef unlockedImage;
    PictureRef lockedImage;
    PictureRef lockedPressedImage;
    // Element i is level i + 1.
    std::vector<Ref<Button>> levelButtons;
    Color normalTextColor{1, 1, 1, 1};
    Color highlightTextColor{1, 1, 1, 1};
    // One click-effect object (with an image) per level button, same index.
    std::vector<Ref<Object>> effects;
    Ref<CanvasGroup> helpPanel;

    void describe(Fields& f) override;
    void onCreate() override;

    // Level 1 always; level L once level L - 1 has been won.
    bool isLevelUnlocked(int level) const;

    void LevelButtonClickEvent(int level);
    // `id` is a level index (level - 1); an index with no button does nothing.
    void SetButtonSelected(int id, bool selected, bool hasEffect);
    Sequence ShowClickEffect(int id);

    void SettingsButtonClickEvent();
    void NextButtonClickEvent();
    void HelpButtonEvent();
    void ExitButtonEvent();

  private:
    Button* buttonAt(int id) const;
    void lockButton(Button& button);

    Ref<CanvasGroup> settingsPanel;
    Ref<CanvasGroup> vehiclesPanel;
    Ref<CanvasGroup> levelLockedNotificationPanel;
    Ref<MainMenu> mainMenu;
};

}  // namespace tf
