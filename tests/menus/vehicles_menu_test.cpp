// The vehicles menu: filled for the chosen level's range, the second vehicle bought once with
// stars (a balance equal to the price is enough), a vehicle chosen, the upgrades opened and the
// level started behind the loading panel.
#include "menus/vehicles_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/rect_transform.h"
#include "support/menu_scene.h"

namespace tf {
namespace {

using test::MenuScene;

constexpr const char* kPanel = "Canvas/VehiclesPanel";

// Full path of a child of the vehicles panel, for picture, text and get. Taps spell out their path
// without "Canvas/".
std::string at(const char* child) {
    return std::string(kPanel) + "/" + child;
}

// The menus opened on `level`, its vehicles panel showing.
void openVehicles(MenuScene& m, int level) {
    // The sounds of these taps stay in the list, so a test that checks sounds has to empty it
    // after calling this helper.
    m.open();
    if (level != 1) m.tap("LevelsPanel/Level" + std::to_string(level) + "Button");
    m.tap("LevelsPanel/NextButton");
}

// The numbers on the level strip, the chosen level first and then the other four of its range in
// ascending order. Level 12 lies in the range 11 to 15 and gives 12, 11, 13, 14, 15.
std::vector<std::string> labels(const MenuScene& m) {
    std::vector<std::string> out;
    out.push_back(m.text(at("LevelStrip/Chosen/Number")));
    for (int k = 1; k <= 4; ++k)
        out.push_back(m.text(at(("LevelStrip/Other" + std::to_string(k) + "/Number").c_str())));
    return out;
}

TEST(VehiclesMenu, TheSecondVehicleIsBoughtOnceTheBalanceCoversItsPrice) {
    struct Case {
        int level, stars;
        const char* key;
        std::vector<std::string> labels;
        const char* disabled;
        int price;
    };
    // The second vehicle costs 9000, 7000 or 5000 depending on the range. 6999 is one star short
    // of 7000, which pins the boundary from below; the purchase further down pins it at equality.
    for (const Case& c :
         {Case{12, 5000, "Vehicle6", {"12", "11", "13", "14", "15"}, "vehicle_6_disabled", 9000},
          Case{7, 6999, "Vehicle4", {"7", "6", "8", "9", "10"}, "vehicle_4_disabled", 7000},
          Case{1, 0, "Vehicle2", {"1", "2", "3", "4", "5"}, "vehicle_2_disabled", 5000}}) {
        SCOPED_TRACE(c.level);
        MenuScene m({{"completed", 14}, {"Stars", c.stars}});
        openVehicles(m, c.level);
        EXPECT_EQ(labels(m), c.labels);
        EXPECT_EQ(m.text(at("Stars/Count")), std::to_string(c.stars));
        // The pointer is kept across the purchase, so the later check proves that this same button
        // becomes interactable without the panel being opened again.
        const Button* second = m.get<Button>(at("Vehicle2Button"));
        EXPECT_FALSE(second->interactable);
        // A button that cannot be pressed shows its disabled picture, so this asks for the picture
        // on display.
        EXPECT_EQ(second->shownPicture().name, c.disabled);
        EXPECT_EQ(m.text(at("Vehicle2UpgradeButton/Price")), std::to_string(c.price));
        EXPECT_TRUE(m.get<Text>(at("Vehicle2UpgradeButton/Price"))->enabled());
        EXPECT_EQ(m.picture(at("Vehicle2UpgradeButton")), "button_buy");

        // Short of the price: the notification over the dimmed panel, nothing written.
        m.soundsPlayed();
        m.tap("VehiclesPanel/Vehicle2UpgradeButton");
        EXPECT_FLOAT_EQ(m.panel("VehiclesPanel").alpha, 0.3f);
        EXPECT_TRUE(test::shown(m.panel("VehiclesPanel/NoStarsNotificationPanel")));
        EXPECT_EQ(m.soundsPlayed(), (std::vector<std::string>{"locked"}));
        // A refusal must leave both the balance and the ownership key untouched.
        EXPECT_EQ(m.saved("Stars"), c.stars);
        EXPECT_EQ(m.saved(c.key), 0);
        m.tap("VehiclesPanel/NoStarsNotificationPanel/OkButton");
        EXPECT_TRUE(test::shown(m.panel("VehiclesPanel")));

        // Exactly the price: bought, not chosen.
        m.world.store().set("Stars", c.price);
        // The same button that was refused a moment ago is tapped again without reopening the
        // panel, so the balance has to be read from the store at the tap, not remembered from the
        // opening.
        m.tap("VehiclesPanel/Vehicle2UpgradeButton");
        EXPECT_EQ(m.saved("Stars"), 0);
        EXPECT_EQ(m.saved(c.key), 1);
        EXPECT_EQ(m.text(at("Stars/Count")), "0");
        // Once the vehicle is owned, its price text is switched off and the button turns from
        // buying to upgrading.
        EXPECT_FALSE(m.get<Text>(at("Vehicle2UpgradeButton/Price"))->enabled());
        EXPECT_EQ(m.picture(at("Vehicle2UpgradeButton")), "button_upgrade");
        EXPECT_TRUE(second->interactable);
        // The stored choice is the place within the range, 1 or 2, not the vehicle's number. It
        // stays 1 here even after vehicle 6 is bought.
        EXPECT_EQ(m.saved("selected_vehicle"), 1);
        // The earlier "locked" was already taken out of the list, so the chime stands alone;
        // dismissing the notification adds no sound.
        EXPECT_EQ(m.soundsPlayed(), (std::vector<std::string>{"chime"}));
        EXPECT_TRUE(test::shown(m.panel("VehiclesPanel")));  // the upgrades stay closed
    }
}

TEST(VehiclesMenu, ChoosingAVehicleSwapsThePicturesAndEveryOpeningChoosesTheFirst) {
    // The store starts with the second vehicle chosen, and vehicle 4 is owned so that it could
    // stay chosen. The 1 read after opening therefore comes from the opening itself.
    MenuScene m({{"completed", 14}, {"Vehicle4", 1}, {"selected_vehicle", 2}});
    openVehicles(m, 8);
    EXPECT_EQ(m.saved("selected_vehicle"), 1);
    EXPECT_EQ(m.picture(at("Vehicle1Button")), "vehicle_3_pressed");
    EXPECT_EQ(m.picture(at("Vehicle2Button")), "vehicle_4");
    m.soundsPlayed();
    m.tap("VehiclesPanel/Vehicle2Button");
    EXPECT_EQ(m.saved("selected_vehicle"), 2);
    EXPECT_EQ(m.picture(at("Vehicle1Button")), "vehicle_3");
    EXPECT_EQ(m.picture(at("Vehicle2Button")), "vehicle_4_pressed");
    m.tap("VehiclesPanel/Vehicle2Button");  // chosen already: nothing, no sound
    m.tap("VehiclesPanel/Vehicle1Button");
    EXPECT_EQ(m.saved("selected_vehicle"), 1);
    EXPECT_EQ(m.picture(at("Vehicle1Button")), "vehicle_3_pressed");
    EXPECT_EQ(m.picture(at("Vehicle2Button")), "vehicle_4");
    // Three taps give two clicks, because the tap on the vehicle already chosen is silent.
    EXPECT_EQ(m.soundsPlayed(), (std::vector<std::string>{"click", "click"}));

    // The second vehicle is chosen again before leaving, so coming back through the levels panel
    // has a choice to reset.
    m.tap("VehiclesPanel/Vehicle2Button");
    m.tap("VehiclesPanel/BackButton");
    EXPECT_TRUE(test::shown(m.panel("LevelsPanel")));
    m.tap("LevelsPanel/NextButton");
    EXPECT_EQ(m.saved("selected_vehicle"), 1);
    EXPECT_EQ(m.picture(at("Vehicle1Button")), "vehicle_3_pressed");
}

TEST(VehiclesMenu, StartShowsTheRangesLogoAndLoadsTheLevelTwoSecondsLater) {
    struct Case {
        int level;
        const char* logo;
    };
    // One level from each range of five: 4 from 1 to 5, 9 from 6 to 10 and 15 from 11 to 15. The
    // logo depends on the range, not on the single level.
    for (const Case c : {Case{4, "logo_aircraft"}, Case{9, "logo_tank"}, Case{15, "logo_boat"}}) {
        SCOPED_TRACE(c.level);
        MenuScene m({{"completed", 14}});
        openVehicles(m, c.level);
        m.tap("VehiclesPanel/StartButton", false);
        EXPECT_TRUE(m.object("Canvas/LoadingPanel")->activeInHierarchy());
        EXPECT_EQ(m.picture("Canvas/LoadingPanel/Logo"), c.logo);
        // The vehicles panel gives up its input as soon as Start is tapped, not when the level is
        // loaded.
        EXPECT_FALSE(m.panel("VehiclesPanel").blocksInput);
        // The two waits bracket the two-second delay: nothing is requested after 1.9 seconds, and
        // the request has come by 2.1.
        m.steps.seconds(1.9f);
        EXPECT_TRUE(m.requested.empty());
        m.steps.seconds(0.2f);
        // The level's number serves as the scene index, and it is requested exactly once.
        EXPECT_EQ(m.requested, (std::vector<int>{c.level}));
    }
}

TEST(VehiclesMenu, ALevelTheGameDoesNotHaveYetIsNotStarted) {
    MenuScene m({{"completed", 14}});
    // The probe reports scene 4 as absent and all others as present, so only the start of this
    // level can be refused.
    m.world.setSceneProbe([](int index) { return index != 4; });
    openVehicles(m, 4);
    m.soundsPlayed();
    m.tap("VehiclesPanel/StartButton");
    // The wait outlasts the two-second delay of a normal start, so a load that was merely late
    // would still be caught.
    m.steps.seconds(2.5f);
    EXPECT_TRUE(m.requested.empty());
    EXPECT_TRUE(test::shown(m.panel("VehiclesPanel")));
    EXPECT_EQ(m.soundsPlayed(), (std::vector<std::string>{"locked"}));
}

TEST(VehiclesMenu, BackFromTheUpgradesShowsWhatWasBought) {
    // 3600 pays for the first two upgrades, 1500 + 2000, and leaves the 100 expected after going
    // back.
    MenuScene m({{"completed", 14}, {"Stars", 3600}});
    openVehicles(m, 6);
    m.tap("VehiclesPanel/Vehicle1UpgradeButton");
    EXPECT_TRUE(test::shown(m.panel("UpgradePanel")));
    EXPECT_TRUE(test::hidden(m.panel("VehiclesPanel")));
    m.tap("UpgradePanel/Upgrade1Button");
    m.tap("UpgradePanel/Upgrade2Button");
    // Makes sure that both purchases reached the store before the stale count on the vehicles
    // panel is checked; otherwise an unchanged 3600 would prove nothing.
    ASSERT_EQ(m.saved("Vehicle3Upgrade2"), 1);
    // The vehicles panel is refreshed only by the way back.
    EXPECT_EQ(m.text(at("Stars/Count")), "3600");
    m.tap("UpgradePanel/BackButton");
    EXPECT_TRUE(test::shown(m.panel("VehiclesPanel")));
    EXPECT_EQ(m.text(at("Stars/Count")), "100");
    // Pips 1 and 2 are lit and 3 to 5 are not, so the row must show the bought upgrades and no
    // more.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(m.picture(at(("Vehicle1Upgrade" + std::to_string(i)).c_str())),
                  i <= 2 ? "upgrade_pip_lit" : "upgrade_pip")
            << i;
}

TEST(VehiclesMenu, ALevelOffTheTableLeavesTheVehiclesAsTheyWere) {
    MenuScene m;
    openVehicles(m, 1);
    auto* menu = m.world.findComponent<VehiclesMenu>();
    // Init is called directly because no button leads to level 0. The panel is already filled for
    // level 1, which gives the call something to leave alone.
    menu->Init(0);
    // Just the chosen number follows the bad level. The other four labels, the vehicle pictures
    // and the stored choice keep what level 1 gave them.
    EXPECT_EQ(labels(m), (std::vector<std::string>{"0", "2", "3", "4", "5"}));
    EXPECT_EQ(m.picture(at("Vehicle2Button")), "vehicle_2");
    EXPECT_EQ(m.saved("selected_vehicle"), 1);
}

}  // namespace
}  // namespace tf
