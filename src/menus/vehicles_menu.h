// The vehicles menu: the second panel of the menu scene, opened by the levels menu for the
// chosen level. It shows that level and the others of its range, the star balance, and the two
// vehicles of the range with thumbnails of the upgrades bought for each. The first vehicle is
// always there; the second is bought here once with stars and is then selectable. From here
// the player chooses the vehicle ("selected_vehicle"), opens the upgrade menu for either one,
// goes back to the levels, or starts the level: the loading panel shows the range's logo and
// the level's scene loads two seconds later.
//
// Every opening selects the first vehicle and stores "selected_vehicle" = 1, so a choice never
// carries over from one visit to the next. The second vehicle's button is not interactable
// (and shows its disabled picture) exactly while it is not owned.
#pragma once

#include <string>
#include <vector>

#include "menus/base_menu.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "platform/data/fields.h"

namespace tf {

class Button;
class CanvasGroup;
class Image;
class MainMenu;
class Text;

class VehiclesMenu : public BaseMenu {
  public:
    // Label 0 the chosen level, labels 1 to 4 the other levels of its range in order.
    std::vector<Ref<Text>> levelLabels;
    Ref<Text> starsLabel;
    Ref<Button> vehicle1Button;
    // Element i: upgrade i + 1 of the first vehicle.
    std::vector<Ref<Image>> vehicle1UpgradeImages;
    Ref<Button> vehicle2Button;
    std::vector<Ref<Image>> vehicle2UpgradeImages;
    // Vehicle n at index n - 1.
    std::vector<PictureRef> vehicleNormalSprites;
    std::vector<PictureRef> vehiclePressedSprites;
    // The second vehicle of range r, not yet owned, at index r - 1.
    std::vector<PictureRef> vehicleDisabledSprites;
    // Thumbnails: 0 not bought, 1 bought.
    std::vector<PictureRef> upgradeSprites;
    // Buys the second vehicle or, once it is owned, opens its upgrades.
    Ref<Button> upgradeV2Button;
    // 0 normal and 1 pressed once owned; 2 normal and 3 pressed while for sale.
    std::vector<PictureRef> upgrateButtonSprites;
    // Shown while the level loads; carries a LoadingMenu.
    Ref<CanvasGroup> loadingPanel;

    static constexpr float kStartAfter = 2.0f;

    VehiclesMenu();

    void describe(Fields& f) override;
    void onCreate() override;

    void Init(int level);
    void UpdateStarsLabel();
    // The thumbnails of vehicle `vehicle_id`: the first vehicle's row when it is odd, the
    // second's when even.
    void ShowUpgrades(int vehicle_id);

    void SelectVehicleButtonClickEvent(int buttonID);
    void UpgradeVehicle1ButtonClickEvent();
    void UpgradeVehicle2ButtonClickEvent();
    void BackButtonClickEvent();
    void StartButtonClickEvent();

  private:
    void FillLevelLabels(int level);
    void ShowVehicles(int level);
    void ShowUpgrades(const std::vector<Ref<Image>>& upgradeImages, int vehicle_id);
    void LockUpgradeButton(int price);
    void UnlockVehicle();
    void AnimateSwitchMenu(bool moveDown);
    void PurchaseVehicle(const std::string& vehicle, int price);
    void openUpgrades(int vehicle);
    Sequence StartGame();

    std::vector<int32_t> vehiclePrices;
    int32_t selected_level = 1;
    Ref<CanvasGroup> levelsPanel;
    Ref<CanvasGroup> upgradePanel;
    Ref<CanvasGroup> noStarsNotificationPanel;
    Ref<MainMenu> mainMenu;
    PictureRef normalSpriteV1;
    PictureRef normalSpriteV2;
};

}  // namespace tf
