#include "vehicles/life_bar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vehicle_world.h"

using namespace tf;

// The display works in 32-bit float and truncates: 7 of 10 is 70 in float (69.99... in double),
// 9.99 of 10 is 99.9 and reads 99. Broken maxima and negative lives read 0, never a sign or a
// wrapped number.
TEST(LifeBar, PercentTruncatesInFloat) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float life, max;
        const char* shown;
    };
    for (auto c :
         {Case{10, 10, "100"}, Case{9, 10, "90"}, Case{7, 10, "70"}, Case{9.99f, 10, "99"},
          Case{0.5f, 10, "5"}, Case{0.01f, 10, "0"}, Case{0, 10, "0"}, Case{-3, 10, "0"},
          Case{7, 0, "0"}, Case{7, -10, "0"}, Case{nan, 10, "0"}, Case{7, nan, "0"},
          Case{inf, 10, "2147483520"}, Case{13, 10, "130"}, Case{1, 3, "33"}, Case{2, 3, "66"}})
        EXPECT_EQ(percentText(c.life, c.max), c.shown) << c.life << " of " << c.max;
}

// The level's display shows 100 from its first frame, whatever the scene wrote, and keeps the
// vehicle's life at creation as its maximum.
TEST(LifeBar, StartsAtHundredWithTheVehicleLifeAsMaximum) {
    test::AirWorld world;
    ASSERT_TRUE(world.loaded);
    world.frames(1);
    EXPECT_EQ(world.shown(), "100");
    EXPECT_EQ(world.w.findComponent<LifeBar>()->GetMaxLife(), 10);
}
