/*
 * Pins down the rules that give meaning to the integers kept in the store: key names, defaults,
 * prices, which levels are open and which vehicle is played. Most tests are tables that write a
 * few keys into a fresh Store, ask one rule and compare. Many rows hold values outside the normal
 * range, because a store may contain numbers the game would not write, and the rules must still
 * give a defined answer.
 */
#include "progress/progress_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "platform/store/store.h"

namespace tf {
namespace {

TEST(SavedKeys, ComposedKeysArePlainConcatenation) {
    EXPECT_EQ(vehicleKey(4), "Vehicle4");
    EXPECT_EQ(upgradeKey(3, 2), "Vehicle3Upgrade2");
    EXPECT_EQ(upgradeKey(6, 5), "Vehicle6Upgrade5");
}

TEST(SavedKeys, FreshStoreDefaults) {
    Store store;
    struct Case {
        std::string_view key;
        int fallback, expected;
    };
    // Nothing has been written, so get returns the fallback; the table therefore fixes the default
    // constants themselves.
    for (auto c :
         {Case{kCompleted, kCompletedDefault, 0}, Case{kStars, kStarsDefault, 0},
          Case{kStarsEarned, kStarsEarnedDefault, 0},
          Case{kSelectedLevel, kSelectedLevelDefault, 1},
          Case{kSelectedVehicle, kSelectedVehicleDefault, 1}, Case{kQuality, kQualityDefault, 2},
          Case{kSound, kSoundDefault, 1}, Case{kMusic, kMusicDefault, 1}})
        EXPECT_EQ(store.get(c.key, c.fallback), c.expected) << c.key;
}

TEST(SavedKeys, RangesByLevel) {
    struct Case {
        int level, range, first, second;
    };
    // Each range spans five levels and owns two vehicles, so range r has vehicles 2r - 1 and 2r:
    // level 6 opens range 2 with vehicles 3 and 4.
    for (auto c : {Case{1, 1, 1, 2}, Case{5, 1, 1, 2}, Case{6, 2, 3, 4}, Case{10, 2, 3, 4},
                   Case{11, 3, 5, 6}, Case{15, 3, 5, 6}}) {
        auto range = rangeOfLevel(c.level);
        ASSERT_TRUE(range) << c.level;
        EXPECT_EQ(range->number, c.range) << c.level;
        EXPECT_EQ(range->firstVehicle, c.first) << c.level;
        EXPECT_EQ(range->secondVehicle, c.second) << c.level;
    }
    // Outside levels 1 to 15 there is no range. playedRangeOfLevel answers all the same, by taking
    // the nearest one: range 1 for level 0 and range 3 for level 16.
    for (int level : {INT_MIN, 0, 16, INT_MAX}) EXPECT_FALSE(rangeOfLevel(level)) << level;
    EXPECT_EQ(playedRangeOfLevel(0).number, 1);
    EXPECT_EQ(playedRangeOfLevel(16).number, 3);
}

TEST(SavedKeys, Prices) {
    EXPECT_EQ(vehiclePrice(2), 5000);
    EXPECT_EQ(vehiclePrice(4), 7000);
    EXPECT_EQ(vehiclePrice(6), 9000);
    // Off the table: still a real price, never a read past the array.
    for (int n : {INT_MIN, -1, 0, 1}) EXPECT_EQ(vehiclePrice(n), 5000) << n;
    // Numbers beyond the last priced vehicle take its price, as those below the first take the
    // first one's.
    for (int n : {8, INT_MAX}) EXPECT_EQ(vehiclePrice(n), 9000) << n;

    struct Case {
        int upgrade, price;
    };
    // Any number outside 1 to 5 costs 5000, the highest upgrade price.
    for (auto c : {Case{1, 1500}, Case{2, 2000}, Case{3, 3000}, Case{4, 5000}, Case{5, 5000},
                   Case{0, 5000}, Case{6, 5000}, Case{-1, 5000}})
        EXPECT_EQ(upgradePrice(c.upgrade), c.price) << c.upgrade;
}

TEST(SavedKeys, LevelUnlockFollowsTheHighestLevelWon) {
    struct Case {
        // Empty means the key is never written, which must act like 0 levels won.
        std::optional<int> completed;
        int level;
        bool unlocked;
    };
    // Winning level n opens everything up to n + 1, so 4 opens 5 but not 6. Level 1 stays open
    // even for a negative value. The row with INT_MAX twice must hold without n + 1 overflowing.
    const Case cases[] = {
        {std::nullopt, 1, true},
        {std::nullopt, 2, false},
        {std::nullopt, 0, true},
        {std::nullopt, INT_MIN, true},
        {1, 2, true},
        {1, 3, false},
        {4, 5, true},
        {4, 6, false},
        {14, 15, true},
        {99, 15, true},  // a value the game never writes still unlocks everything
        {-5, 1, true},
        {-5, 2, false},
        {INT_MAX, INT_MAX, true},
    };
    for (const Case& c : cases) {
        Store store;
        if (c.completed) store.set(kCompleted, *c.completed);
        EXPECT_EQ(isLevelUnlocked(store, c.level), c.unlocked)
            << "completed " << c.completed.value_or(-999) << " level " << c.level;
    }
}

TEST(SavedKeys, UpgradeLevelIsTheHighestBoughtEvenAcrossGaps) {
    struct Case {
        std::vector<int> bought;
        int level;
    };
    const Case cases[] = {
        {{}, 0}, {{1}, 1}, {{1, 2, 3, 4, 5}, 5}, {{3}, 3}, {{1, 3}, 3}, {{2, 5}, 5},
    };
    for (const Case& c : cases) {
        Store store;
        for (int i : c.bought) store.set(upgradeKey(4, i), 1);
        // Vehicle 3 gets the top upgrade in every row, so reading the wrong vehicle's keys would
        // give 5.
        store.set(upgradeKey(3, 5), 1);  // another vehicle's upgrades do not count
        EXPECT_EQ(upgradeLevel(store, 4), c.level) << ::testing::PrintToString(c.bought);
    }
    // Only 1 counts as bought; other values are noise from a hand-edited file.
    Store store;
    store.set(upgradeKey(1, 1), 1);
    store.set(upgradeKey(1, 2), 2);
    store.set(upgradeKey(1, 3), -1);
    store.set(upgradeKey(1, 6), 1);  // beyond the five upgrades
    // Upgrade 2 holds 2, upgrade 3 holds -1 and number 6 is outside the five, which leaves upgrade
    // 1 as the highest.
    EXPECT_EQ(upgradeLevel(store, 1), 1);
}

TEST(SavedKeys, PlayedVehicleIsTheSelectedOneOnlyIfOwned) {
    struct Case {
        const char* name;
        std::optional<int> selected;
        bool ownsSecond;
        int level, slot, vehicle;
    };
    // Level 7 lies in range 2 with vehicles 3 and 4, so slot 2 gives vehicle 4 if it is owned. A
    // slot that is not owned, or is neither 1 nor 2, falls back to slot 1.
    const Case cases[] = {
        {"fresh", std::nullopt, false, 1, 1, 1},
        {"first", 1, true, 7, 1, 3},
        {"second owned", 2, true, 7, 2, 4},
        {"second owned, last range", 2, true, 15, 2, 6},
        {"second not owned", 2, false, 7, 1, 3},
        {"zero", 0, true, 12, 1, 5},
        {"three", 3, true, 12, 1, 5},
        {"negative", -2, true, 3, 1, 1},
        {"below the levels", 2, true, 0, 2, 2},
        {"above the levels", 1, true, 99, 1, 5},
    };
    for (const Case& c : cases) {
        Store store;
        if (c.selected) store.set(kSelectedVehicle, *c.selected);
        // The flag goes to the second vehicle of the range actually played, which also works for
        // the rows with levels 0 and 99.
        if (c.ownsSecond) store.set(vehicleKey(playedRangeOfLevel(c.level).secondVehicle), 1);
        // Only the expected vehicle has upgrade 2, so the check below also shows that the upgrade
        // was read for the right vehicle.
        store.set(upgradeKey(c.vehicle, 2), 1);
        PlayedVehicle played = playedVehicle(store, c.level);
        EXPECT_EQ(played.slot, c.slot) << c.name;
        EXPECT_EQ(played.vehicle, c.vehicle) << c.name;
        EXPECT_EQ(played.upgrade, 2) << c.name;
    }
    // Owning the second vehicle of another range buys nothing here.
    Store store;
    store.set(kSelectedVehicle, 2);
    store.set(vehicleKey(2), 1);
    // Vehicle 2 belongs to levels 1 to 5. Level 8 asks for vehicle 4, which is not owned, so
    // vehicle 3 is played.
    EXPECT_EQ(playedVehicle(store, 8).vehicle, 3);
}

TEST(SavedKeys, QualityStepsPickTheirPresetAndNothingElseDoes) {
    struct Case {
        int step;
        std::optional<int> preset;
    };
    // Unknown steps give no preset rather than the nearest one, unlike the levels and prices
    // above.
    for (auto c : {Case{0, 6}, Case{1, 7}, Case{2, 8}, Case{-1, std::nullopt},
                   Case{3, std::nullopt}, Case{INT_MAX, std::nullopt}})
        EXPECT_EQ(qualityPresetOf(c.step), c.preset) << c.step;
}

TEST(SavedKeys, SavedTotalsStopAtTheEndsOfTheirRange) {
    struct Case {
        int32_t a, b, sum;
    };
    // 890 + 120 is an ordinary sum, while the second row would pass the maximum by 110 and stops
    // there. Opposite extremes do not overflow and give the exact -1.
    for (auto c : {Case{890, 120, 1010}, Case{INT32_MAX - 10, 120, INT32_MAX},
                   Case{INT32_MIN + 5, -100, INT32_MIN}, Case{INT32_MAX, INT32_MIN, -1}})
        EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

}  // namespace
}  // namespace tf
