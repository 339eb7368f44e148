// The upgrade menu: upgrades are bought in order, each once, with the previous-upgrade refusal
// before the star refusal; a bought upgrade looks lit in its vehicle's set.
#include "menus/upgrade_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/menu_scene.h"

namespace tf {
namespace {

using test::MenuScene;

// Builds the full scene path of an upgrade's button, or of a child below it: upgrade(1, "Label")
// gives "Canvas/UpgradePanel/Upgrade1Button/Label". It starts with "Canvas/" because picture, text
// and get are given full paths here, while tap and panel are given paths without that prefix.
std::string upgrade(int i, const char* child = nullptr) {
    std::string path = "Canvas/UpgradePanel/Upgrade" + std::to_string(i) + "Button";
    return child ? path + "/" + child : path;
}

// The menus opened on the upgrades of the first (`second` false) or second vehicle of `level`'s
// range.
void openUpgrades(MenuScene& m, int level, bool second) {
    m.open();
    // Level 1 needs no tap: the levels panel opens with it chosen, even when 14 levels are
    // completed.
    if (level != 1) m.tap("LevelsPanel/Level" + std::to_string(level) + "Button");
    m.tap("LevelsPanel/NextButton");
    m.tap(second ? "VehiclesPanel/Vehicle2UpgradeButton" : "VehiclesPanel/Vehicle1UpgradeButton");
    // A fatal assertion in a helper returns from the helper alone. The calling test records the
    // failure but keeps running.
    ASSERT_TRUE(test::shown(m.panel("UpgradePanel")));
}

TEST(UpgradeMenu, UpgradesAreBoughtInOrderWithTheRightRefusal) {
    // 1500 stars are exactly the price of the first upgrade, so the purchase must succeed at
    // equality and leave 0.
    MenuScene m({{"completed", 14}, {"Stars", 1500}});
    openUpgrades(m, 8, false);  // vehicle 3, the first ground set
    const auto* menu = m.world.findComponent<UpgradeMenu>();
    EXPECT_EQ(menu->shownVehicle(), 3);
    EXPECT_EQ(m.picture("Canvas/UpgradePanel/VehicleImage"), "vehicle_3");
    // Reading the sounds also empties the list, so this call drops those of the opening taps and
    // the check below sees the purchase alone.
    m.soundsPlayed();

    m.tap("UpgradePanel/Upgrade1Button");
    EXPECT_EQ(m.saved("Stars"), 0);
    EXPECT_EQ(m.saved("Vehicle3Upgrade1"), 1);
    EXPECT_EQ(m.text("Canvas/UpgradePanel/Stars/Count"), "0");
    EXPECT_EQ(m.picture(upgrade(1)), "upgrade_land1_1_on");
    EXPECT_EQ(m.get<Text>(upgrade(1, "Label"))->color, menu->highlightTextColor);
    EXPECT_EQ(m.picture(upgrade(1, "CostImage")), "cost_owned");
    EXPECT_EQ(m.get<Text>(upgrade(1, "CostImage/Cost"))->color, menu->highlightTextColor);
    // Buying upgrade 1 leaves the picture of upgrade 2 unlit.
    EXPECT_EQ(m.picture(upgrade(2)), "upgrade_land1_2");
    EXPECT_EQ(m.soundsPlayed(), (std::vector<std::string>{"purchase"}));

    struct Refusal {
        int upgrade;
        int stars;
        const char* notification;
    };
    // With too few stars for 2, and with plenty for 3 but 2 missing: the missing upgrade is
    // named first.
    for (const Refusal r :
         {Refusal{2, 0, "NoStarsNotificationPanel"}, Refusal{2, 1999, "NoStarsNotificationPanel"},
          Refusal{3, 0, "NoPreviousUpgradeNotificationPanel"},
          Refusal{3, 99999, "NoPreviousUpgradeNotificationPanel"},
          Refusal{5, 99999, "NoPreviousUpgradeNotificationPanel"}}) {
        SCOPED_TRACE(r.upgrade);
        // The balance is written straight to the store for each case, while upgrade 1 stays bought
        // from above. Upgrade 2 can therefore fail on stars alone (1999 is one short of 2000), and
        // 3 and 5 fail on the missing upgrade before them whatever the balance.
        m.world.store().set("Stars", r.stars);
        m.tap("UpgradePanel/Upgrade" + std::to_string(r.upgrade) + "Button");
        EXPECT_FLOAT_EQ(m.panel("UpgradePanel").alpha, 0.3f);
        EXPECT_TRUE(test::shown(m.panel(std::string("UpgradePanel/") + r.notification)));
        EXPECT_EQ(m.soundsPlayed(), (std::vector<std::string>{"locked"}));
        EXPECT_EQ(m.saved("Stars"), r.stars);
        EXPECT_EQ(m.saved("Vehicle3Upgrade" + std::to_string(r.upgrade)), 0);
        // The notification has to be dismissed before the next case, which taps the panel beneath
        // it again.
        m.tap(std::string("UpgradePanel/") + r.notification + "/OkButton");
        EXPECT_TRUE(test::shown(m.panel("UpgradePanel")));
    }

    // A bought upgrade pressed again: nothing, no sound.
    m.tap("UpgradePanel/Upgrade1Button");
    EXPECT_TRUE(m.soundsPlayed().empty());
    // The last refusal left 99999 stars in the store, so charging a second time for upgrade 1
    // would show here.
    EXPECT_EQ(m.saved("Stars"), 99999);
}

TEST(UpgradeMenu, PricesAndTheSetsOfPictures) {
    struct Case {
        int level;
        bool second;
        int vehicle;
        const char* set;
    };
    for (const Case c :
         {Case{1, false, 1, "air"}, Case{1, true, 2, "air"}, Case{6, false, 3, "land1"},
          Case{6, true, 4, "land2"}, Case{11, false, 5, "land1"}, Case{11, true, 6, "land2"}}) {
        SCOPED_TRACE(c.vehicle);
        // 16500 is the sum of the five prices, 1500 + 2000 + 3000 + 5000 + 5000. Vehicles 2, 4 and
        // 6 are marked as owned because the same button buys a second vehicle that is not owned
        // yet, instead of opening its upgrades.
        MenuScene m({{"completed", 14},
                     {"Stars", 16500},
                     {"Vehicle2", 1},
                     {"Vehicle4", 1},
                     {"Vehicle6", 1}});
        openUpgrades(m, c.level, c.second);
        const std::string prefix = std::string("upgrade_") + c.set + "_";
        int stars = 16500;
        const int prices[] = {1500, 2000, 3000, 5000, 5000};
        // The order must ascend, since each upgrade is refused until the one before it is bought.
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(m.picture(upgrade(i)), prefix + std::to_string(i));
            // The cost texts are scene text showing the prices.
            EXPECT_EQ(m.text(upgrade(i, "CostImage/Cost")), std::to_string(prices[i - 1]));
            m.tap("UpgradePanel/Upgrade" + std::to_string(i) + "Button");
            stars -= prices[i - 1];
            EXPECT_EQ(m.saved("Stars"), stars) << i;
            EXPECT_EQ(m.picture(upgrade(i)), prefix + std::to_string(i) + "_on");
        }
        EXPECT_EQ(stars, 0);
        // The pips are checked after going back, because that is when the vehicles panel is filled
        // again.
        m.tap("UpgradePanel/BackButton");
        // The rows are named by the vehicle's place in the level's range, not by its number: the
        // upgrades of vehicle 6 light the pips of Vehicle2Upgrade1 to Vehicle2Upgrade5.
        const std::string row = c.second ? "Vehicle2Upgrade" : "Vehicle1Upgrade";
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(m.picture("Canvas/VehiclesPanel/" + row + std::to_string(i)),
                      "upgrade_pip_lit");
    }
}

}  // namespace
}  // namespace tf
