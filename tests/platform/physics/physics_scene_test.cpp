#include <gtest/gtest.h>

#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

using namespace tf;

// The scene of docs/physics.md, loaded as the game loads its levels: the crate falls through
// the gate trigger (with its handle, a child collider of the same body) and comes to rest on
// the ground; the marker on "Ignore Raycast" hides from default queries.
TEST(PhysicsScene, TheDocumentedSceneDropsThroughTheGateAndRests) {
    registerEngineComponents();
    World w;
    w.log().setQuiet(true);
    installEngineSystems(w);
    w.events().setRecording(true);
    std::string error;
    ASSERT_TRUE(loadScene(w, std::string(TF_FIXTURES) + "/physics/drop_and_gate.json", 1, error))
        << error;
    for (int i = 0; i < 150; ++i) w.frame(1 / 60.f);

    std::vector<std::string> heard;
    for (auto& e : w.events().recorded())
        if (e["event"] == "trigger entered" || e["event"] == "collision entered")
            heard.push_back(e["event"].get<std::string>() + ": " + e["a"].get<std::string>() +
                            " & " + e["b"].get<std::string>());
    EXPECT_EQ(heard, (std::vector<std::string>{"trigger entered: Gate & Crate",
                                               "trigger entered: Gate & Crate/Handle",
                                               "collision entered: Ground & Crate"}));

    Object* crate = w.find("Crate");
    ASSERT_TRUE(crate);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 1e-3f);
    EXPECT_NEAR(crate->transform().eulerAngles().y, 30, 1e-3f);

    PhysicsWorld& physics = *w.system<PhysicsWorld>();
    EXPECT_FALSE(physics.raycast(vec3(5, 5, 0), -kUp, 4));
    EXPECT_EQ(physics.raycast(vec3(5, 5, 0), -kUp, 4, LayerMask::all())->collider->object().name(),
              "Marker");
}
