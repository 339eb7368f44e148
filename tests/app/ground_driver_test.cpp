// The autopilot on a ground vehicle, through touches only: a short road held by turrets, tanks
// and an armoured car, with walls across it that leave a gap and a star lying off the road.
// It drives the grab finger around the walls, aims a second finger at the enemies, taps the
// star from afar and reaches the end marker.
#include <gtest/gtest.h>

#include <string>

#include "app/autopilot.h"
#include "hosts/headless/headless_host.h"
#include "level/game_play.h"
#include "platform/data/scene_loader.h"
#include "support/game_world.h"
#include "vehicles/base_controller.h"

namespace tf {
namespace {

TEST(GroundDriver, DrivesAroundTheWallsShootsItsWayThroughAndTapsTheStar) {
    World world;
    HeadlessHost host{world, 480, 800};
    Autopilot pilot;
    test::prepareGameWorld(world);
    std::string error;
    ASSERT_TRUE(loadScene(world, TF_FIXTURES "/06_ground_run.json", 6, error)) << error;
    float xAtFirstWall = 0;
    float distanceAtTap = -1;
    host.setInputProvider([&](TouchTracker& tracker) { pilot.update(world, {480, 800}, tracker); });
    auto* game = world.findComponent<GamePlay>();
    for (int frame = 0; frame < 60 * 60 && world.events().recorded("level end").empty(); ++frame) {
        host.step();
        const BaseController* vehicle = game->getPlayer();
        const vec3 p = vehicle->transform().position();
        if (p.z < 22) xAtFirstWall = p.x;
        if (distanceAtTap < 0 && !world.events().recorded("pickup collected").empty())
            distanceAtTap = glm::length(p - world.find("Star")->transform().position());
    }
    const auto ends = world.events().recorded("level end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["win"], true);
    EXPECT_LT(xAtFirstWall, -2.0f) << "through the gap left of the first wall";
    EXPECT_EQ(world.events().recorded("enemy destroyed").size(), 5u) << "every enemy shot down";
    EXPECT_GT(distanceAtTap, 4.0f) << "the star was tapped, not driven over";
}

}  // namespace
}  // namespace tf
