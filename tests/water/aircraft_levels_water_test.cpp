// The water of the aircraft levels as the level kit places it: at the top quality step each
// surface renders its two pictures only while the camera sees it, and leaves none behind once
// the camera has passed it; at the two lower steps the level controller shows the plain twins
// and nothing is rendered into textures anywhere along the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/scene_loader.h"
#include "platform/store/store.h"
#include "support/game_world.h"
#include "water/render_reflection.h"
#include "water_world.h"

namespace tf {
namespace {

using test::renderCameras;

// Whether each reflective surface holds its picture now.
std::vector<bool> pictures(World& w, const std::vector<std::string>& surfaces) {
    std::vector<bool> out;
    for (const std::string& name : surfaces) {
        Object* o = nullptr;
        for (Object* candidate : w.allObjects())
            if (candidate->name() == name && !candidate->parent()) o = candidate;
        const RenderReflection* r = o ? o->getComponent<RenderReflection>() : nullptr;
        out.push_back(r && r->texture() != nullptr);
    }
    return out;
}

struct Stop {
    float cameraZ;
    std::vector<bool> inView;  // per surface, whether the camera there sees it
};

struct Level {
    int index;
    const char* file;
    std::vector<std::string> surfaces;
    std::vector<Stop> run;  // camera places in the order of the run
};

const Level kLevels[] = {
    // The river across the fields, the gap before the meander, the meander, the airfield.
    {1,
     "scenes/01_level1.json",
     {"Water", "Ripple_water"},
     {{-10, {false, false}},
      {62, {true, false}},
      {110, {false, false}},
      {205, {false, true}},
      {330, {false, false}}}},
    // The sea is beside the whole run.
    {2, "scenes/02_level2.json", {"Water"}, {{-10, {true}}, {190, {true}}, {380, {true}}}},
    // The stream all the way, and the reservoir beyond the dam on the same surface.
    {3, "scenes/03_level3.json", {"Water"}, {{-10, {true}}, {392, {true}}}},
    // The oasis pool only.
    {4, "scenes/04_level4.json", {"Water"}, {{-10, {false}}, {245, {true}}, {300, {false}}}},
};

TEST(AircraftLevelsWater, PicturesOnlyWhileASurfaceIsInViewAndNoneAtTheLowerSteps) {
    for (const Level& level : kLevels) {
        for (int quality : {0, 2}) {
            SCOPED_TRACE("level " + std::to_string(level.index) + " quality " +
                         std::to_string(quality));
            World w;
            test::prepareGameWorld(w);
            HeadlessHost host(w, 480, 800);
            w.store().set("quality", quality);
            std::string error;
            ASSERT_TRUE(loadScene(w, (assetsRoot() / level.file).string(), level.index, error))
                << error;
            host.step();
            const bool reflective = quality == 2;
            for (const std::string& name : level.surfaces)
                EXPECT_EQ(w.find(name) != nullptr, reflective) << name;
            Object* plain = w.find("WaterSimple");
            EXPECT_EQ(plain != nullptr, !reflective);
            if (plain) {
                EXPECT_EQ(plain->children().size(), level.surfaces.size());
            }

            // The level waits frozen for its first touch: the camera stays where it is put.
            Object* camera = w.find("Main Camera");
            ASSERT_NE(camera, nullptr);
            for (const Stop& stop : level.run) {
                vec3 at = camera->transform().position();
                at.z = stop.cameraZ;
                camera->transform().setPosition(at);
                for (int i = 0; i < 2; ++i) host.step();
                int seen = 0;
                std::vector<bool> expected;
                for (bool v : stop.inView) {
                    expected.push_back(v && reflective);
                    seen += v && reflective;
                }
                EXPECT_EQ(pictures(w, level.surfaces), expected) << "camera at " << stop.cameraZ;
                EXPECT_EQ(renderCameras(w), 2 * seen) << "camera at " << stop.cameraZ;
            }
        }
    }
}

}  // namespace
}  // namespace tf
