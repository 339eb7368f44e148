// A level button that keeps its own looks, without the levels menu: it locks itself when its
// level is not reached, and a click on an unlocked one selects it and unselects whichever other
// level button of the scene was selected. It reads the progress, stores nothing and plays no
// sound; the selected look is the button's pressed picture, the text colour `MainMenu`'s
// highlight, and the click effect runs on its own effect object.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/fields.h"

namespace tf {

class MainMenu;
class Object;

class LevelButton : public Component {
  public:
    int32_t level = 1;
    PictureRef unlockedImage;
    PictureRef lockedImage;
    PictureRef lockedPressedImage;
    Ref<Object> effect;

    void describe(Fields& f) override;
    void onCreate() override;

    void OnClick();
    void SetSelected(bool _selected);
    bool isSelected() const { return selected; }
    bool isUnlocked() const { return unlocked; }

  private:
    bool selected = false;
    bool unlocked = true;
    Ref<MainMenu> menu;
};

}  // namespace tf
