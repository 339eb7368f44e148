// Scenes, dumps and copies go by the registration: every weapons kind names its fields with
// their access in declaration order (the projectile kinds after the base's), with the
// construction defaults, and the bomb's damage is one class-wide value.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/data/fields.h"
#include "support/fields.h"
#include "weapons/base_bullet.h"
#include "weapons/bomb.h"
#include "weapons/cannon.h"
#include "weapons/cannon_holder.h"
#include "weapons/homing_missile.h"
#include "weapons/straight_bullet.h"

namespace tf {
namespace {

using test::Seen;
using test::seen;

TEST(WeaponKinds, RegisterTheirFieldsInDeclarationOrderWithTheirDefaults) {
    // The fields every projectile kind inherits. The missile's list starts as a copy and appends
    // its own, which pins the order base first, derived after.
    const std::vector<std::string> bullet{"pub speed", "pub target", "pub lineVec", "priv isActive",
                                          "priv power"};
    std::vector<std::string> missile = bullet;
    for (const char* n : {"priv targetTransform", "priv turn", "priv maxDistance"})
        missile.push_back(n);

    // Plain objects outside any world or scene, so the values read below can only come from
    // construction.
    Cannon cannon;
    CannonHolder holder;
    StraightBullet straight;
    HomingMissile homing;
    Bomb bomb;
    const Seen c = seen(cannon), h = seen(holder), s = seen(straight), m = seen(homing),
               b = seen(bomb);
    // Whole lists are compared, so a field added, dropped, moved or given another access fails
    // here, even if its default is unchanged.
    EXPECT_EQ(c.names, (std::vector<std::string>{
                           "pub isEnemyCannon", "pub bulletPositions", "pub cannons", "pub flashes",
                           "pub bulletTemplate", "pub power", "pub startFireDelay", "pub fireRate",
                           "pub bulletsInRow", "pub rowFireDelay", "priv isActivated",
                           "priv startDelayTimer", "priv rateTimer"}));
    EXPECT_EQ(h.names, (std::vector<std::string>{"pub cannons", "priv activated"}));
    // The straight bullet registers nothing beyond the base's fields.
    EXPECT_EQ(s.names, bullet);
    EXPECT_EQ(m.names, missile);
    // The bomb's power is missing here because it belongs to the class and not to an instance; it
    // is read through the class further down.
    EXPECT_EQ(b.names, (std::vector<std::string>{"pub explosionTemplate", "pub radius"}));

    EXPECT_FALSE(c.at<bool>("isEnemyCannon"));
    EXPECT_EQ(c.at<int32_t>("power"), 1);
    EXPECT_EQ(c.at<float>("startFireDelay"), 0);
    EXPECT_EQ(c.at<float>("fireRate"), 1);
    EXPECT_EQ(c.at<int32_t>("bulletsInRow"), 1);
    EXPECT_FLOAT_EQ(c.at<float>("rowFireDelay"), 0.1f);
    EXPECT_FALSE(c.at<bool>("isActivated"));
    EXPECT_EQ(c.at<float>("startDelayTimer"), 0);
    EXPECT_EQ(c.at<float>("rateTimer"), 0);
    EXPECT_FALSE(h.at<bool>("activated"));
    // Neither projectile kind may change a default it inherits, so both are held to the same
    // values.
    for (const Seen* p : {&s, &m}) {
        EXPECT_EQ(p->at<float>("speed"), 250);
        EXPECT_EQ(p->at<Target>("target"), Target::Player);
        EXPECT_EQ(p->at<vec3>("lineVec"), vec3(0, 15, 0));
        EXPECT_FALSE(p->at<bool>("isActive"));
        EXPECT_EQ(p->at<int32_t>("power"), 1);
    }
    EXPECT_EQ(m.at<float>("turn"), 5);
    // The default fits the reach seen in the homing tests when taken as a squared distance: 31.5
    // squared is 992, within it, and 15 and 28 squared add up to 1009, beyond it.
    EXPECT_EQ(m.at<float>("maxDistance"), 1000);
    EXPECT_EQ(b.at<float>("radius"), 3);
    EXPECT_EQ(Bomb::power, 5);
    // The numbers themselves are pinned, so reordering the enumerators or putting one in front
    // fails here.
    EXPECT_EQ(static_cast<int>(Target::Player), 0);
    EXPECT_EQ(static_cast<int>(Target::Enemy), 1);
}

}  // namespace
}  // namespace tf
