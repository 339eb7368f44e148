/*
 * Lets the player pick, buy and upgrade the two vehicles of a level's range, then starts the
 * level. Init draws everything for the given level and remembers it in selected_level, which the
 * upgrade buttons use to find their vehicle; starting instead reads the chosen level from the
 * store, so whoever opens the menu has to keep the two equal. Ownership, balance and selection
 * live in the store, and the handlers redraw only what they change. The normal pictures saved at
 * the end of ShowVehicles are what a later selection puts back.
 */
#include "menus/vehicles_menu.h"

#include <string>

#include "level/loading_menu.h"
#include "menus/main_menu.h"
#include "menus/menu_steps.h"
#include "menus/upgrade_menu.h"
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

// The chosen level and the four others of its range; further entries of levelLabels are left
// untouched.
constexpr size_t kLevelLabels = 5;
constexpr int kThumbnailNotBought = 0;
constexpr int kThumbnailBought = 1;
// The looks of the second vehicle's button: owned (normal, pressed), for sale (normal, pressed).
constexpr int kOwnedNormal = 0, kOwnedPressed = 1, kForSaleNormal = 2, kForSalePressed = 3;

void setText(const Ref<Text>& label, int value) {
    if (Text* t = label.get()) t->text = std::to_string(value);
}

// The range of the level the menu was opened for; a level outside 1 to 15 counts as the last
// range here, as the start of the third range's buttons did.
const LevelRange& menuRange(int level) {
    if (level >= 1 && level <= 5) return kLevelRanges[0];
    if (level >= 6 && level <= 10) return kLevelRanges[1];
    return kLevelRanges[2];
}

}  // namespace

// Starts from the prices of the progress rules. Element r - 1 is the price of the second vehicle
// of range r.
VehiclesMenu::VehiclesMenu() : vehiclePrices(kVehiclePrices.begin(), kVehiclePrices.end()) {}

void VehiclesMenu::describe(Fields& f) {
    BaseMenu::describe(f);
    f.pub("levelLabels", levelLabels);
    f.pub("starsLabel", starsLabel);
    f.pub("vehicle1Button", vehicle1Button);
    f.pub("vehicle1UpgradeImages", vehicle1UpgradeImages);
    f.pub("vehicle2Button", vehicle2Button);
    f.pub("vehicle2UpgradeImages", vehicle2UpgradeImages);
    f.pub("vehicleNormalSprites", vehicleNormalSprites);
    f.pub("vehiclePressedSprites", vehiclePressedSprites);
    f.pub("vehicleDisabledSprites", vehicleDisabledSprites);
    f.pub("upgradeSprites", upgradeSprites);
    f.pub("upgradeV2Button", upgradeV2Button);
    f.pub("upgrateButtonSprites", upgrateButtonSprites);
    f.priv("vehiclePrices", vehiclePrices);
    f.priv("selected_level", selected_level);
    f.pub("loadingPanel", loadingPanel);
    f.priv("levelsPanel", levelsPanel);
    f.priv("upgradePanel", upgradePanel);
    f.priv("noStarsNotificationPanel", noStarsNotificationPanel);
    f.priv("mainMenu", mainMenu);
    f.priv("normalSpriteV1", normalSpriteV1);
    f.priv("normalSpriteV2", normalSpriteV2);
    f.handler("SelectVehicleButtonClickEvent",
              [this](int buttonID) { SelectVehicleButtonClickEvent(buttonID); });
    f.handler("UpgradeVehicle1ButtonClickEvent", [this] { UpgradeVehicle1ButtonClickEvent(); });
    f.handler("UpgradeVehicle2ButtonClickEvent", [this] { UpgradeVehicle2ButtonClickEvent(); });
    f.handler("BackButtonClickEvent", [this] { BackButtonClickEvent(); });
    f.handler("StartButtonClickEvent", [this] { StartButtonClickEvent(); });
}

void VehiclesMenu::onCreate() {
    World& w = world();
    levelsPanel = Ref<CanvasGroup>(panelOf(w.find("LevelsPanel")));
    upgradePanel = Ref<CanvasGroup>(panelOf(w.find("UpgradePanel")));
    // Looked up under this menu, unlike the two panels above, which are found by name in the whole
    // world.
    noStarsNotificationPanel =
        Ref<CanvasGroup>(panelOf(object().findChild("NoStarsNotificationPanel")));
    mainMenu = Ref<MainMenu>(w.findComponent<MainMenu>());
}

void VehiclesMenu::Init(int level) {
    FillLevelLabels(level);
    UpdateStarsLabel();
    ShowVehicles(level);
    selected_level = level;
}

void VehiclesMenu::UpdateStarsLabel() {
    setText(starsLabel, world().store().get(kStars, kStarsDefault));
}

void VehiclesMenu::FillLevelLabels(int level) {
    // Written before the range is looked up, so the chosen level's number shows even when it
    // belongs to no range.
    if (!levelLabels.empty()) setText(levelLabels[0], level);
    const std::optional<LevelRange> range = rangeOfLevel(level);
    // A level outside 1 to 15 has no range: the other labels keep what they show.
    if (!range) return;
    // Label 0 is taken, so the others start at 1 and the chosen level is skipped without using up
    // a label. For level 7 in the range 6 to 10, labels 0 to 4 read 7, 6, 8, 9, 10.
    size_t label = 1;
    for (int other = range->firstLevel; other <= range->lastLevel; ++other) {
        if (other == level) continue;
        if (label < levelLabels.size() && label < kLevelLabels) setText(levelLabels[label], other);
        ++label;
    }
}

void VehiclesMenu::ShowVehicles(int level) {
    Store& store = world().store();
    Button* first = vehicle1Button.get();
    Button* second = vehicle2Button.get();
    // Without a range the buttons and thumbnails keep what they show, but the steps after this
    // block still run and select the first vehicle.
    if (const std::optional<LevelRange> range = rangeOfLevel(level)) {
        const int f = range->firstVehicle, s = range->secondVehicle, r = range->number;
        if (first) {
            if (const PictureRef* normal = pictureAt(vehicleNormalSprites, f - 1))
                showPicture(first, *normal);
            const PictureRef* pressed = pictureAt(vehiclePressedSprites, f - 1);
            first->setLooks(pressed ? *pressed : PictureRef{}, {}, {});
        }
        ShowUpgrades(vehicle1UpgradeImages, f);
        if (second) {
            if (const PictureRef* normal = pictureAt(vehicleNormalSprites, s - 1))
                showPicture(second, *normal);
            const PictureRef* pressed = pictureAt(vehiclePressedSprites, s - 1);
            // Indexed by range, not by vehicle, since only the second vehicle of a range can be
            // locked: range 2 uses element 1.
            const PictureRef* disabled = pictureAt(vehicleDisabledSprites, r - 1);
            second->setLooks(pressed ? *pressed : PictureRef{}, {},
                             disabled ? *disabled : PictureRef{});
        }
        // A display of ownership: any value but 0 shows the vehicle as owned.
        if (store.get(vehicleKey(s), kOwnedDefault) != 0) {
            UnlockVehicle();
        } else {
            if (second) second->interactable = false;
            LockUpgradeButton(vehiclePrices[static_cast<size_t>(r - 1)]);
        }
        ShowUpgrades(vehicle2UpgradeImages, s);
    }
    // Both pictures have to be saved before the first button is switched to its pressed look.
    // Saved afterwards, normalSpriteV1 would hold the pressed picture, and selecting the second
    // vehicle could no longer make the first look unselected.
    normalSpriteV1 = shownPicture(first);
    normalSpriteV2 = shownPicture(second);
    if (first) first->showPressedPicture();
    // The stored choice is the position on this menu, 1 or 2, not the vehicle's number.
    store.set(kSelectedVehicle, 1);
}

void VehiclesMenu::ShowUpgrades(int vehicle_id) {
    ShowUpgrades(vehicle_id % 2 != 0 ? vehicle1UpgradeImages : vehicle2UpgradeImages, vehicle_id);
}

void VehiclesMenu::ShowUpgrades(const std::vector<Ref<Image>>& upgradeImages, int vehicle_id) {
    const Store& store = world().store();
    for (size_t i = 0; i < upgradeImages.size(); ++i) {
        Image* image = upgradeImages[i].get();
        if (!image) continue;
        // Thumbnail i stands for upgrade i + 1. The store is read on each call, so calling this
        // again after a purchase is enough to bring the row up to date.
        const bool bought =
            store.get(upgradeKey(vehicle_id, static_cast<int>(i) + 1), kOwnedDefault) != 0;
        if (const PictureRef* look =
                pictureAt(upgradeSprites, bought ? kThumbnailBought : kThumbnailNotBought))
            image->picture = *look;
    }
}

void VehiclesMenu::LockUpgradeButton(int price) {
    Button* button = upgradeV2Button.get();
    if (!button) return;
    if (const PictureRef* normal = pictureAt(upgrateButtonSprites, kForSaleNormal))
        showPicture(button, *normal);
    const PictureRef* pressed = pictureAt(upgrateButtonSprites, kForSalePressed);
    button->setLooks(pressed ? *pressed : PictureRef{}, {}, {});
    if (Text* label = buttonText(button)) {
        label->text = std::to_string(price);
        // UnlockVehicle switches this label off, so it has to be switched on again when the menu
        // next opens on a vehicle still for sale.
        label->setEnabled(true);
    }
}

void VehiclesMenu::UnlockVehicle() {
    // Done before the check of the upgrade button, so the vehicle becomes selectable even if that
    // button is missing. Both ShowVehicles, for a vehicle already owned, and PurchaseVehicle come
    // through here.
    if (Button* second = vehicle2Button.get()) second->interactable = true;
    Button* button = upgradeV2Button.get();
    if (!button) return;
    if (const PictureRef* normal = pictureAt(upgrateButtonSprites, kOwnedNormal))
        showPicture(button, *normal);
    const PictureRef* pressed = pictureAt(upgrateButtonSprites, kOwnedPressed);
    button->setLooks(pressed ? *pressed : PictureRef{}, {}, {});
    if (Text* label = buttonText(button)) label->setEnabled(false);
}

void VehiclesMenu::SelectVehicleButtonClickEvent(int buttonID) {
    Store& store = world().store();
    // Pressing the vehicle already selected does nothing, not even a click sound.
    if (buttonID == store.get(kSelectedVehicle, kSelectedVehicleDefault)) return;
    store.set(kSelectedVehicle, buttonID);
    Button* first = vehicle1Button.get();
    Button* second = vehicle2Button.get();
    if (buttonID == 2) {
        if (second) second->showPressedPicture();
        showPicture(first, normalSpriteV1);
    } else if (buttonID == 1) {
        if (first) first->showPressedPicture();
        // A locked second vehicle must keep its disabled picture, so its normal one is put back
        // only while the button can be used.
        if (second && second->isActiveAndEnabled() && second->interactable)
            showPicture(second, normalSpriteV2);
    }
    playMenuSound(mainMenu.get(), MenuSound::Click);
}

void VehiclesMenu::openUpgrades(int vehicle) {
    if (CanvasGroup* panel = upgradePanel.get())
        if (auto* upgrades = panel->object().getComponent<UpgradeMenu>()) {
            const PictureRef* picture = pictureAt(vehicleNormalSprites, vehicle - 1);
            // Init runs before the panels are switched, so the upgrade menu never appears with the
            // previous vehicle. A vehicle without a picture is passed on as an empty reference.
            upgrades->Init(vehicle, picture ? *picture : PictureRef{});
        }
    AnimateSwitchMenu(false);
}

void VehiclesMenu::UpgradeVehicle1ButtonClickEvent() {
    // A press while this panel is still animating is dropped, so a second switch does not start on
    // top of the first.
    if (isAnimating(object())) return;
    playMenuSound(mainMenu.get(), MenuSound::Click);
    openUpgrades(menuRange(selected_level).firstVehicle);
}

void VehiclesMenu::UpgradeVehicle2ButtonClickEvent() {
    if (isAnimating(object())) return;
    const int s = menuRange(selected_level).secondVehicle;
    // One button with two roles: it opens the upgrades of an owned vehicle and otherwise tries to
    // buy it. After a purchase the same button therefore opens the upgrades at the next press.
    if (world().store().get(vehicleKey(s), kOwnedDefault) != 0) {
        playMenuSound(mainMenu.get(), MenuSound::Click);
        openUpgrades(s);
        return;
    }
    // Second vehicles have even numbers, so halving gives the range: vehicle 4 gives 4 / 2 - 1 =
    // 1, the same element whose price ShowVehicles put on the button for range 2.
    PurchaseVehicle(vehicleKey(s), vehiclePrices[static_cast<size_t>(s / 2 - 1)]);
}

void VehiclesMenu::PurchaseVehicle(const std::string& vehicle, int price) {
    // `vehicle` is the store key of the vehicle, not its name. When the purchase is refused, the
    // labels and buttons stay as they are.
    if (!buyWithStars(world().store(), vehicle, price)) {
        ShowNotificationPanel(noStarsNotificationPanel.get());
        playMenuSound(mainMenu.get(), MenuSound::Locked);
        return;
    }
    // Bought, not chosen: the player selects the new vehicle, or opens its upgrades, next.
    UpdateStarsLabel();
    UnlockVehicle();
    playMenuSound(mainMenu.get(), MenuSound::Activation);
}

void VehiclesMenu::AnimateSwitchMenu(bool /*moveDown*/) {
    closePanel(ownPanel());
    openPanel(upgradePanel.get());
}

void VehiclesMenu::BackButtonClickEvent() {
    playMenuSound(mainMenu.get(), MenuSound::Click);
    closePanel(ownPanel());
    openPanel(levelsPanel.get());
}

void VehiclesMenu::StartButtonClickEvent() {
    World& w = world();
    const int level = w.store().get(kSelectedLevel, kSelectedLevelDefault);
    // A level whose scene is not in the game yet is not started: loading it would end the
    // game with an error instead of playing.
    if (!w.hasScene(level)) {
        w.log().warn("menus: level " + std::to_string(level) + " has no scene to start");
        playMenuSound(mainMenu.get(), MenuSound::Locked);
        return;
    }
    start("StartGame", StartGame());
}

// Runs as a sequence over several frames: the menu closes and the loading panel opens at once, and
// the rest resumes after kStartAfter seconds.
Sequence VehiclesMenu::StartGame() {
    World& w = world();
    closePanel(ownPanel());
    const int level = w.store().get(kSelectedLevel, kSelectedLevelDefault);
    if (CanvasGroup* loading = loadingPanel.get()) {
        // The panel is made active and given its logo before it opens, so it does not appear with
        // the logo of another range.
        loading->object().setActive(true);
        if (auto* logo = loading->object().getComponent<LoadingMenu>()) logo->InitLogo(level);
        openPanel(loading);
    }
    co_await wait(kStartAfter);
    // The store is read again after the wait, so the scene loaded is that of the level stored at
    // this moment.
    w.loadScene(w.store().get(kSelectedLevel, kSelectedLevelDefault));
}

}  // namespace tf
