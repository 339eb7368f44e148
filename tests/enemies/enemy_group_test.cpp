// Waking a group of enemies together and counting its members: the count includes the
// leader, members already awake are not woken twice, and members that have left play, or an
// empty list, are skipped without harm.
#include "enemies/enable_enemy_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/enemy_group_counter.h"
#include "enemies/target_enemy.h"
#include "game_types.h"
#include "hosts/headless/headless_host.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "support/game_world.h"

namespace tf {
namespace {

struct EnemyGroup : ::testing::Test {
    World world;
    HeadlessHost host{world, 480, 800};

    void SetUp() override {
        test::prepareGameWorld(world);
        reload();
    }

    void reload() {
        world.unloadScene();
        world.events().clearRecorded();
        std::string error;
        ASSERT_TRUE(loadScene(world, TF_FIXTURES "/enemies_core.json", 1, error)) << error;
        world.frame(HeadlessHost::kFrameTime);
    }

    TargetEnemy& member(const std::string& name) {
        return *world.find("Squad/" + name)->getComponent<TargetEnemy>();
    }
    EnableEnemyGroup& group() {
        return *world.find("Squad/Leader")->getComponent<EnableEnemyGroup>();
    }
    EnemyGroupCounter& counter() { return *world.find("Squad")->getComponent<EnemyGroupCounter>(); }
    // How many times each member was woken, in list order.
    std::vector<int> wakes() {
        std::vector<int> out;
        for (const char* name : {"Squad/Wing1", "Squad/Wing2", "Squad/Wing3"}) {
            int n = 0;
            for (const auto& e : world.events().recorded("enemy activated"))
                n += e["object"] == name;
            out.push_back(n);
        }
        return out;
    }
};

TEST_F(EnemyGroup, WakesEveryMemberOnceAndCountsTheLeaderToo) {
    EXPECT_EQ(counter().getCount(), 0) << "no leader has set it yet";
    member("Wing2").ActivateEnemy();  // woke on its own first
    group().ActivateGroup();
    EXPECT_EQ(wakes(), (std::vector<int>{1, 1, 1}));
    for (const char* name : {"Wing1", "Wing2", "Wing3"}) EXPECT_TRUE(member(name).isAlive());
    EXPECT_EQ(counter().getCount(), 4);

    // A second call wakes nobody again but always sets the counter.
    counter().Decrease();
    counter().Decrease();
    group().ActivateGroup();
    EXPECT_EQ(wakes(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(counter().getCount(), 4);
}

TEST_F(EnemyGroup, MembersThatLeftPlayAreSkipped) {
    struct Case {
        const char* what;
        std::vector<const char*> removed, destroyed;
        int count;  // -1: the counter is left alone
        std::vector<int> wakes;
    };
    const Case cases[] = {
        {"none left", {}, {}, 4, {1, 1, 1}},
        {"first removed", {"Wing1"}, {}, 3, {0, 1, 1}},
        {"one destroyed, one removed", {"Wing3"}, {"Wing2"}, 2, {1, 1, 0}},
        {"all removed", {"Wing1", "Wing2", "Wing3"}, {}, -1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reload();
        // Destroyed members are woken, killed and hidden first; they wait for their removal.
        for (const char* name : c.destroyed) {
            TargetEnemy& m = member(name);
            m.ActivateEnemy();
            m.transform().setPosition({0, 0, 0});
            world.frame(HeadlessHost::kFrameTime);
            m.Hurt(1000, {0, 0, 0});
            ASSERT_FALSE(m.isAlive());
        }
        for (const char* name : c.removed) world.remove(*world.find(std::string("Squad/") + name));
        counter().setCount(-5);
        group().ActivateGroup();
        EXPECT_EQ(counter().getCount(), c.count < 0 ? -5 : c.count);
        EXPECT_EQ(wakes(), c.wakes);
    }
}

TEST_F(EnemyGroup, EmptyListDoesNothing) {
    auto& lonely = *world.find("Loner")->getComponent<EnableEnemyGroup>();
    ASSERT_TRUE(lonely.enemiesToEnable.empty());
    lonely.ActivateGroup();
    EXPECT_TRUE(world.events().recorded("enemy activated").empty());
    EXPECT_EQ(counter().getCount(), 0);
}

}  // namespace
}  // namespace tf
