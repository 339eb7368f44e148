// The settings panel, opened from the levels menu: three graphics quality steps, sound effects
// on or off, music on or off, and a button that opens the game's web page. Every choice is
// written to the settings store at once and shown by highlighting the chosen button; the store
// is the panel's only state. A choice confirmed while sound effects are on afterwards plays the
// activation sound. The panel also starts the menu music when the menu scene starts.
//
// The quality chosen here applies from the next level's start; the menu keeps its own look.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/data/fields.h"
#include "platform/math/math.h"

namespace tf {

class Button;
class CanvasGroup;
class MainMenu;

class SettingsMenu : public Component {
  public:
    PictureRef normalButtonSprite;
    PictureRef selectedButtonSprite;
    // Element i stands for quality step i (0 to 2).
    std::vector<Ref<Button>> qualityButtons;
    // Element 0 off, element 1 on.
    std::vector<Ref<Button>> soundButtons;
    std::vector<Ref<Button>> musicButtons;
    Color normalTextColor{1, 1, 1, 1};
    Color highlightTextColor{1, 1, 1, 1};
    // The game's web page. Only an http or https address of plain printable characters is
    // handed to the host: the page is data of the game, never built from what a player types.
    std::string website;

    void describe(Fields& f) override;
    void onStart() override;

    void SetQualityButtonEvent(int quality);
    void SetSoundButtonEvent(int enabled);
    void SetMusicButtonEvent(int enabled);
    void WebsiteButtonEvent();
    void BackButtonClickEvent();

    static bool isWebAddress(const std::string& url);

  private:
    // Highlights buttons[selected] and shows the others as not chosen; a value with no button
    // highlights none.
    void SetSelectedButton(const std::vector<Ref<Button>>& buttons, int selected);

    Ref<CanvasGroup> levelsPanel;
    Ref<MainMenu> mainMenu;
};

}  // namespace tf
