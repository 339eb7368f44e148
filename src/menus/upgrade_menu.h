// The upgrade menu: the third panel of the menu scene, opened by the vehicles menu for one
// vehicle. It shows the vehicle's picture, the star balance and one button per upgrade; a bought
// upgrade looks lit. Pressing an upgrade not yet bought buys it, provided the one before it is
// bought and the balance covers the price; otherwise a notification says which is missing. The
// back button returns to the vehicles menu and refreshes its balance and that vehicle's
// thumbnails.
//
// A purchase redraws only the pressed button and the balance; the cost texts under each
// button's "CostImage" are scene text that shows the prices.
#pragma once

#include <vector>

#include "menus/base_menu.h"
#include "platform/core/ref.h"
#include "platform/data/fields.h"
#include "platform/math/math.h"

namespace tf {

class Button;
class CanvasGroup;
class Image;
class MainMenu;
class Text;

class UpgradeMenu : public BaseMenu {
  public:
    Ref<Text> starsLabel;
    Ref<Image> vehicleImage;
    // Element i is upgrade i + 1: its own text and a child "CostImage" with an image and the
    // cost text.
    std::vector<Ref<Button>> upgradeButtons;
    // Not-bought looks of the upgrade buttons: vehicles 1 and 2, 3 and 5, 4 and 6.
    std::vector<PictureRef> upgradeAirNormalImages;
    std::vector<PictureRef> upgradeLand1NormalImages;
    std::vector<PictureRef> upgradeLand2NormalImages;
    // Bought looks, the same way round.
    std::vector<PictureRef> upgradeAirPressedlImages;
    std::vector<PictureRef> upgradeLand1PressedImages;
    std::vector<PictureRef> upgradeLand2PressedImages;
    // The "CostImage" picture: 0 not bought, 1 bought.
    std::vector<PictureRef> starsImages;
    Color normalTextColor{1, 1, 1, 1};
    Color highlightTextColor{1, 1, 1, 1};

    void describe(Fields& f) override;
    void onCreate() override;

    void Init(int id, const PictureRef& vehicleSprite);
    void PurchaseUpgradeButtonClickEvent(int upgradeID);
    void BackButtonClickEvent();
    static int getUpgradePrice(int upgradeID);

    int shownVehicle() const { return vehicleID; }

  private:
    // `upgradeID` is the button index, 0 to 4.
    void SetUpgradeActive(int vehicle_id, int upgradeID, bool isActive);
    void showBalance();

    int32_t vehicleID = 1;
    Ref<CanvasGroup> vehiclesPanel;
    Ref<CanvasGroup> noStarsNotificationPanel;
    Ref<CanvasGroup> noPreviousUpgradeNotificationPanel;
    Ref<MainMenu> mainMenu;
};

}  // namespace tf
