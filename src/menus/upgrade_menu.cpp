/*
 * Draws the upgrade panel for one vehicle and turns presses on it into purchases. Init has to run
 * before the panel is shown, because it stores the vehicle that later presses and the back button
 * act on. What is bought and the star balance stay in the store and are read from there, so the
 * class keeps no copy of either. Upgrades are numbered from 1 in the store keys and in the press
 * handler, but from 0 in SetUpgradeActive, which works on button indexes.
 */
#include "menus/upgrade_menu.h"

#include <string>

#include "menus/main_menu.h"
#include "menus/menu_steps.h"
#include "menus/vehicles_menu.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/progress_rules.h"

namespace tf {

namespace {

constexpr const char* kCostImage = "CostImage";
constexpr int kCostNotBought = 0;
constexpr int kCostBought = 1;

// The button's own text: on its object or below it, but not the cost text under "CostImage".
Text* ownText(const Object& button) {
    if (Text* t = button.getComponent<Text>()) return t;
    for (const Object* child : button.children()) {
        // SetUpgradeActive colours the cost text separately. If this child were searched too and
        // came first, its text would be returned and the button's own text would keep its old
        // colour.
        if (child->name() == kCostImage) continue;
        if (Text* t = child->getComponentInChildren<Text>(true)) return t;
    }
    return nullptr;
}

}  // namespace

void UpgradeMenu::describe(Fields& f) {
    BaseMenu::describe(f);
    f.pub("starsLabel", starsLabel);
    f.pub("vehicleImage", vehicleImage);
    f.pub("upgradeButtons", upgradeButtons);
    f.pub("upgradeAirNormalImages", upgradeAirNormalImages);
    f.pub("upgradeLand1NormalImages", upgradeLand1NormalImages);
    f.pub("upgradeLand2NormalImages", upgradeLand2NormalImages);
    f.pub("upgradeAirPressedlImages", upgradeAirPressedlImages);
    f.pub("upgradeLand1PressedImages", upgradeLand1PressedImages);
    f.pub("upgradeLand2PressedImages", upgradeLand2PressedImages);
    f.pub("starsImages", starsImages);
    f.pub("normalTextColor", normalTextColor);
    f.pub("highlightTextColor", highlightTextColor);
    f.priv("vehicleID", vehicleID);
    f.priv("vehiclesPanel", vehiclesPanel);
    f.priv("noStarsNotificationPanel", noStarsNotificationPanel);
    f.priv("noPreviousUpgradeNotificationPanel", noPreviousUpgradeNotificationPanel);
    f.priv("mainMenu", mainMenu);
    f.handler("PurchaseUpgradeButtonClickEvent",
              [this](int upgradeID) { PurchaseUpgradeButtonClickEvent(upgradeID); });
    f.handler("BackButtonClickEvent", [this] { BackButtonClickEvent(); });
}

void UpgradeMenu::onCreate() {
    World& w = world();
    if (const VehiclesMenu* vehicles = w.findComponent<VehiclesMenu>())
        vehiclesPanel = Ref<CanvasGroup>(panelOf(&vehicles->object()));
    // Searched under this menu's own object, because the vehicles menu looks up a panel of the
    // same name under its own.
    noStarsNotificationPanel =
        Ref<CanvasGroup>(panelOf(object().findChild("NoStarsNotificationPanel")));
    noPreviousUpgradeNotificationPanel =
        Ref<CanvasGroup>(panelOf(object().findChild("NoPreviousUpgradeNotificationPanel")));
    mainMenu = Ref<MainMenu>(w.findComponent<MainMenu>());
}

int UpgradeMenu::getUpgradePrice(int upgradeID) {
    return upgradePrice(upgradeID);
}

void UpgradeMenu::showBalance() {
    if (Text* label = starsLabel.get())
        label->text = std::to_string(world().store().get(kStars, kStarsDefault));
}

void UpgradeMenu::Init(int id, const PictureRef& vehicleSprite) {
    if (Image* image = vehicleImage.get()) image->picture = vehicleSprite;
    vehicleID = id;
    showBalance();
    const Store& store = world().store();
    for (size_t i = 0; i < upgradeButtons.size(); ++i) {
        // Button 0 stands for upgrade 1, so its state is read with upgradeKey(id, 1); any stored
        // value but 0 counts as bought.
        const int upgrade = static_cast<int>(i) + 1;
        SetUpgradeActive(id, static_cast<int>(i),
                         store.get(upgradeKey(id, upgrade), kOwnedDefault) != 0);
    }
}

// Redraws one button in three parts: its picture, its own text colour, and the picture and text
// colour under "CostImage". An index without a button, or an empty reference, changes nothing.
void UpgradeMenu::SetUpgradeActive(int vehicle_id, int upgradeID, bool isActive) {
    if (upgradeID < 0 || static_cast<size_t>(upgradeID) >= upgradeButtons.size()) return;
    Button* button = upgradeButtons[static_cast<size_t>(upgradeID)].get();
    if (!button) return;
    const std::vector<PictureRef>* looks = nullptr;
    switch (vehicle_id) {
        case 1:
        case 2:
            looks = isActive ? &upgradeAirPressedlImages : &upgradeAirNormalImages;
            break;
        case 3:
        case 5:
            looks = isActive ? &upgradeLand1PressedImages : &upgradeLand1NormalImages;
            break;
        case 4:
        case 6:
            looks = isActive ? &upgradeLand2PressedImages : &upgradeLand2NormalImages;
            break;
        default:
            break;  // no vehicle of the game: the picture stays
    }
    // With no list for the vehicle, or no picture at this index, the button keeps its picture,
    // while the text colours and the cost picture below still follow isActive. Vehicle 5 with
    // index 2 bought takes upgradeLand1PressedImages[2].
    if (looks)
        if (const PictureRef* look = pictureAt(*looks, upgradeID)) showPicture(button, *look);
    const Color& colour = isActive ? highlightTextColor : normalTextColor;
    if (Text* own = ownText(button->object())) own->color = colour;
    if (Object* cost = button->object().findChild(kCostImage)) {
        if (auto* image = cost->getComponent<Image>())
            if (const PictureRef* look =
                    pictureAt(starsImages, isActive ? kCostBought : kCostNotBought))
                image->picture = *look;
        if (Text* price = cost->getComponentInChildren<Text>(true)) price->color = colour;
    }
}

void UpgradeMenu::PurchaseUpgradeButtonClickEvent(int upgradeID) {
    // buyUpgrade decides the outcome against the store; the cases only show its result. An upgrade
    // already owned gives neither sound nor notification.
    switch (buyUpgrade(world().store(), vehicleID, upgradeID)) {
        case UpgradePurchase::AlreadyOwned:
            return;
        case UpgradePurchase::NoPreviousUpgrade:
            playMenuSound(mainMenu.get(), MenuSound::Locked);
            ShowNotificationPanel(noPreviousUpgradeNotificationPanel.get());
            return;
        case UpgradePurchase::NotEnoughStars:
            playMenuSound(mainMenu.get(), MenuSound::Locked);
            ShowNotificationPanel(noStarsNotificationPanel.get());
            return;
        case UpgradePurchase::Bought:
            showBalance();
            // From upgrade number to button index: upgrade 3 lights button 2.
            SetUpgradeActive(vehicleID, upgradeID - 1, true);
            playMenuSound(mainMenu.get(), MenuSound::Unlock);
            return;
    }
}

void UpgradeMenu::BackButtonClickEvent() {
    playMenuSound(mainMenu.get(), MenuSound::Click);
    if (CanvasGroup* panel = vehiclesPanel.get())
        if (auto* vehicles = panel->object().getComponent<VehiclesMenu>()) {
            // Refreshed before the panel opens, so the stars spent here and the new thumbnails are
            // in place when it appears. ShowUpgrades picks the row by parity: vehicle 4 redraws
            // the second one.
            vehicles->UpdateStarsLabel();
            vehicles->ShowUpgrades(vehicleID);
        }
    closePanel(ownPanel());
    openPanel(vehiclesPanel.get());
}

}  // namespace tf
