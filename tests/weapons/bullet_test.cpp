// The hit line of straight bullets on a small level seen from above: the boundary first, the
// nearest collider from above, the owner found up the parents, spent either way, each side
// hurting only the other, the event of a damaging hit, and a bullet's lifetime.
#include "weapons/straight_bullet.h"

#include <map>
#include <optional>

#include "enemies/base_enemy.h"
#include "platform/physics/rigidbody.h"
#include "vehicles/base_controller.h"
#include "weapons/cannon.h"
#include "weapons_world.h"

namespace tf {
namespace {

struct Range : test::WeaponsWorld {
    bool open() {
        if (!load("weapons_hits.json")) return false;
        run(0.1f);  // the targets on screen wake up
        return true;
    }
    // A bullet of that gun's template, made at a point facing +z and launched.
    Ref<Object> shoot(const char* gun, vec3 at, int power, quat facing = quat(1, 0, 0, 0)) {
        Object* copy = world.instantiate(*get<Cannon>(gun).bulletTemplate.get(), at, facing);
        BaseBullet* bullet = copy->getComponent<BaseBullet>();
        bullet->SetPower(power);
        bullet->Move();
        return Ref<Object>(copy);
    }
    std::map<std::string, float> lives() {
        std::map<std::string, float> out;
        for (BaseEnemy* e : world.findComponents<BaseEnemy>()) out[e->object().name()] = e->life;
        out["Vehicle"] = get<BaseController>("Vehicle").life;
        return out;
    }
};

TEST(HitLine, BoundaryFirstThenTheNearestColliderFromAboveSpentEitherWay) {
    struct Case {
        const char* what;
        const char* gun;
        vec3 at;
        const char* hurt;  // whose life drops, or none
        bool spent;
    };
    const Case cases[] = {
        {"a ground enemy 10 below", "PlayerGun", {0, 10, 5}, "Low", true},
        {"just inside the half-line", "PlayerGun", {0, 14.6f, 5}, "Low", true},
        {"beyond the half-line", "PlayerGun", {0, 16, 5}, nullptr, false},
        {"only the boundary", "PlayerGun", {0, 10, 30}, nullptr, true},
        {"the boundary over an enemy", "PlayerGun", {16, 10, 30}, nullptr, true},
        {"two enemies on one line", "PlayerGun", {8, 10, 5}, "Upper", true},
        {"an enemy still asleep", "PlayerGun", {-8, 10, 5}, nullptr, true},
        {"an enemy-layer rock with no enemy", "PlayerGun", {-8, 10, 15}, nullptr, true},
        {"open ground", "PlayerGun", {0, 10, 15}, nullptr, false},
        {"a player bullet over the vehicle", "PlayerGun", {0, 10, -5}, nullptr, false},
        {"an enemy bullet over the vehicle", "EnemyGun", {0, 10, -5}, "Vehicle", true},
        {"an enemy bullet over an enemy", "EnemyGun", {0, 10, 5}, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Range range;
        ASSERT_TRUE(range.open());
        const auto before = range.lives();
        Ref<Object> bullet = range.shoot(c.gun, c.at, 3);
        range.frame();
        const auto after = range.lives();
        for (auto& [name, life] : before) {
            const bool hurt = c.hurt && name == c.hurt;
            EXPECT_FLOAT_EQ(after.at(name), hurt ? life - 3 : life) << name;
        }
        EXPECT_EQ(!bullet, c.spent);
        if (bullet) {
            EXPECT_TRUE(bullet->getComponent<BaseBullet>()->active());
        }
        const auto hits = range.events("projectile hit");
        ASSERT_EQ(hits.size(), c.hurt ? 1u : 0u);
        if (c.hurt) {
            EXPECT_EQ(hits[0]["target"], c.hurt);
            EXPECT_EQ(hits[0]["damage"], 3);
        }
    }
}

TEST(HitLine, ATargetChangedInFlightIsObeyed) {
    // The layers a bullet tests are read once: the side must still be the one of this frame.
    Range range;
    ASSERT_TRUE(range.open());
    Ref<Object> bullet = range.shoot("EnemyGun", {0, 10, 4.8f}, 3);
    range.frame();
    ASSERT_TRUE(bullet) << "an enemy bullet passes over an enemy";
    bullet->getComponent<BaseBullet>()->target = Target::Enemy;
    const float before = range.get<BaseEnemy>("Low").life;
    range.frame();
    EXPECT_FALSE(bullet);
    EXPECT_FLOAT_EQ(range.get<BaseEnemy>("Low").life, before - 3);
}

TEST(HitLine, ASpentBulletNeverHitsAgainAndAFatalHitStillCounts) {
    Range range;
    ASSERT_TRUE(range.open());
    BaseEnemy& low = range.get<BaseEnemy>("Low");
    for (int i = 0; i < 3; ++i) {
        range.shoot("PlayerGun", {0, 10, 5}, 4);
        range.frame();
    }
    EXPECT_FLOAT_EQ(low.life, -2) << "10, 6, 2, then destroyed";
    EXPECT_FALSE(low.isAlive());
    EXPECT_EQ(range.count("projectile hit"), 3u);
    // The destroyed enemy's colliders are off: the next bullet flies on to the boundary.
    Ref<Object> late = range.shoot("PlayerGun", {0, 10, 5}, 4);
    range.frame();
    EXPECT_TRUE(late);
    EXPECT_EQ(range.count("projectile hit"), 3u);
}

TEST(HitLine, UnspentBulletsLiveTenSecondsAndAZeroDirectionFliesForward) {
    Range range;
    ASSERT_TRUE(range.open());
    // Flying away from everything, toward -z, with gravity off: nothing spends it.
    const quat back = fromEuler({0, 180, 0});
    Object* copy = range.world.instantiate(*range.get<Cannon>("PlayerGun").bulletTemplate.get(),
                                           {0, 10, -10}, back);
    Ref<Object> bullet(copy);
    copy->getComponent<BaseBullet>()->Move(vec3(0));
    range.frame(0.02f);
    const vec3 v = copy->getComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(glm::length(v), 30, 1e-3);
    EXPECT_LT(glm::distance(glm::normalize(v), vec3(0, 0, -1)), 1e-4f);
    range.run(9.8f);
    EXPECT_TRUE(bullet);
    range.run(0.3f);
    EXPECT_FALSE(bullet);
}

}  // namespace
}  // namespace tf
