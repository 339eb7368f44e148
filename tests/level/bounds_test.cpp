// The play-area bounds of every shipped level catch the shots that leave the view: a shot's
// hit line crosses a bound box from outside (a query never reports a box its line starts in),
// so a shot flying out over any edge of the view is removed at that edge instead of living
// its full ten seconds off screen or being spent on sleeping enemies beyond the top. The ground
// and sea levels (6 to 15) have no bottom bound (a vehicle falling behind the view is lost
// instead of being pushed on), so there a shot down the view flies out its ten seconds.
#include <gtest/gtest.h>

#include <string>

#include "hosts/headless/headless_host.h"
#include "level/game_play.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/scene_loader.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "support/game_world.h"
#include "vehicles/base_controller.h"
#include "weapons/base_bullet.h"

namespace tf {
namespace {

struct Shot {
    const char* what;
    const char* templ;
    const char* bound;
    vec3 from;  // offset from the vehicle
    vec3 direction;
};

// Flies one shot and returns where it was last seen; `gone` tells whether it was removed
// within `seconds`.
vec3 fly(World& world, HeadlessHost& host, const Shot& shot, vec3 vehicle, bool& gone) {
    std::string error;
    Object* templ = loadTemplate(world, shot.templ, error);
    EXPECT_NE(templ, nullptr) << error;
    if (!templ) return {};
    Object* copy = world.instantiate(*templ, vehicle + shot.from, quat(1, 0, 0, 0));
    Ref<BaseBullet> bullet(copy->getComponent<BaseBullet>());
    bullet->Move(shot.direction);
    vec3 last = copy->transform().position();
    // Every shot crosses the view in well under 4 s; left alone it would live 10 s.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        host.step();
        if (!bullet) {
            gone = true;
            return last;
        }
        last = bullet->transform().position();
    }
    gone = false;
    return last;
}

TEST(PlayAreaBounds, EveryLevelRemovesAShotAtTheEdgeItLeavesBy) {
    const Shot shots[] = {
        {"the player's shot up the view",
         "templates/player_bullet.json",
         "TopBound",
         {0, 0, 1},
         {0, 0, 1}},
        {"the player's shot to the right",
         "templates/player_bullet.json",
         "RightBound",
         {1, 0, 0},
         {1, 0, 0}},
        {"the player's shot to the left",
         "templates/player_bullet.json",
         "LeftBound",
         {-1, 0, 0},
         {-1, 0, 0}},
        {"a turret's shot down the view",
         "templates/enemy_bullet.json",
         "BottomBound",
         {4, -1.8f, 12},
         {0, 0.05f, -1}},
        {"a shot climbing past the top",
         "templates/enemy_bullet.json",
         "TopBound",
         {-4, -1.8f, 2},
         {0, 0.35f, 1}},
    };
    int levels = 0;
    for (int index = 1; index <= 15; ++index) {
        if (scenePath(index).empty()) continue;
        ++levels;
        for (const Shot& shot : shots) {
            if (index >= 6 && std::string(shot.bound) == "BottomBound") continue;
            SCOPED_TRACE("level " + std::to_string(index) + ": " + shot.what);
            World world;
            HeadlessHost host(world, 480, 800);
            test::prepareGameWorld(world);
            world.setSceneLoader(makeAssetSceneLoader());
            std::string error;
            ASSERT_TRUE(world.loadSceneNow(index, error)) << error;
            // A tap starts play; then nothing touches the vehicle.
            int frames = 0;
            host.setInputProvider([&frames](TouchTracker& tracker) {
                if (frames == 1) tracker.down(0, {240, 200});
                if (frames == 2) tracker.up(0, {240, 200});
                ++frames;
            });
            for (int i = 0; i < 4; ++i) host.step();
            GamePlay* game = world.findComponent<GamePlay>();
            ASSERT_TRUE(game && game->isPlaying());
            const vec3 vehicle = game->getPlayer()->transform().position();

            bool gone = false;
            const vec3 last = fly(world, host, shot, vehicle, gone);
            EXPECT_TRUE(gone) << "the shot is still flying at " << last.x << ", " << last.y << ", "
                              << last.z;
            Object* bound = Camera::main(world)->object().findChild(shot.bound);
            ASSERT_NE(bound, nullptr);
            const Bounds b = bound->getComponent<BoxCollider>()->bounds();
            // It went no further than the bound (one frame's flight beyond its near face).
            const float step = 1;
            if (shot.direction.z > 0) {
                EXPECT_LT(last.z, b.max.z + step);
            }
            if (shot.direction.z < 0) {
                EXPECT_GT(last.z, b.min.z - step);
            }
            if (shot.direction.x > 0) {
                EXPECT_LT(last.x, b.max.x + step);
            }
            if (shot.direction.x < 0) {
                EXPECT_GT(last.x, b.min.x - step);
            }
        }
    }
    EXPECT_GT(levels, 0);
}

}  // namespace
}  // namespace tf
