// Spending stars: a second vehicle once the balance covers its price, upgrades one after the
// other, each refusal writing nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/store/store.h"
#include "progress/progress_rules.h"

namespace tf {
namespace {

TEST(Purchases, ASecondVehicleNeedsABalanceOfAtLeastItsPrice) {
    struct Case {
        int vehicle, stars;
        bool bought;
        int left;
    };
    for (const Case c :
         {Case{2, 4999, false, 4999}, Case{2, 5000, true, 0}, Case{4, 7001, true, 1},
          Case{6, 8999, false, 8999}, Case{6, 9000, true, 0}, Case{6, -5, false, -5}}) {
        Store store;
        store.set(kStars, c.stars);
        EXPECT_EQ(buyVehicle(store, c.vehicle), c.bought) << c.vehicle << " " << c.stars;
        EXPECT_EQ(store.get(kStars, -1), c.left);
        EXPECT_EQ(store.get(vehicleKey(c.vehicle), -1), c.bought ? 1 : -1);
    }
}

TEST(Purchases, UpgradesGoInOrderAndTheMissingOneIsNamedBeforeTheStars) {
    Store store;
    // Upgrade 3 with no upgrade 2 is refused for the order even with the stars for it.
    store.set(kStars, 100000);
    EXPECT_EQ(buyUpgrade(store, 3, 3), UpgradePurchase::NoPreviousUpgrade);
    store.set(kStars, 1499);
    EXPECT_EQ(buyUpgrade(store, 3, 1), UpgradePurchase::NotEnoughStars);
    EXPECT_EQ(buyUpgrade(store, 3, 2), UpgradePurchase::NoPreviousUpgrade);
    EXPECT_EQ(store.get(kStars, 0), 1499);
    EXPECT_EQ(store.get(upgradeKey(3, 1), -1), -1);

    store.set(kStars, 16500);
    const int prices[] = {1500, 2000, 3000, 5000, 5000};
    int stars = 16500;
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(buyUpgrade(store, 3, i), UpgradePurchase::Bought) << i;
        stars -= prices[i - 1];
        EXPECT_EQ(store.get(kStars, -1), stars) << i;
        EXPECT_EQ(store.get(upgradeKey(3, i), 0), 1);
    }
    EXPECT_EQ(buyUpgrade(store, 3, 5), UpgradePurchase::AlreadyOwned);
    EXPECT_EQ(store.get(kStars, -1), 0);
    // Another vehicle's upgrades are its own.
    EXPECT_EQ(buyUpgrade(store, 4, 2), UpgradePurchase::NoPreviousUpgrade);
}

TEST(Purchases, OnlyAFlagOfExactly1CountsAsBought) {
    // A hand-edited flag other than 1 is neither owned nor a previous upgrade.
    Store store;
    store.set(kStars, 5000);
    store.set(upgradeKey(1, 1), 2);
    EXPECT_EQ(buyUpgrade(store, 1, 2), UpgradePurchase::NoPreviousUpgrade);
    EXPECT_EQ(buyUpgrade(store, 1, 1), UpgradePurchase::Bought);
    EXPECT_EQ(store.get(kStars, 0), 3500);
}

}  // namespace
}  // namespace tf
