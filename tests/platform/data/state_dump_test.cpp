/*
 * Checks the JSON picture of a running world that dumpState produces, and that single field values
 * survive being written and read back. The fixture loads the same reference scene for each test,
 * so expected values are those of that file plus what a test changes first. References appear in
 * the dump as object paths, which lets the tests compare plain text, and a reference whose object
 * is gone appears as null.
 */
#include "platform/data/state_dump.h"

#include <gtest/gtest.h>

#include "platform/data/clone.h"
#include "platform/data/data_test_kinds.h"
#include "platform/data/field_json.h"
#include "platform/data/scene_loader.h"
#include "platform/store/store.h"

namespace tf::datatest {
namespace {

using nlohmann::json;

class StateDump : public ::testing::Test {
  protected:
    // A fatal failure here makes the test framework skip the test body, so the tests can rely on a
    // loaded scene.
    void SetUp() override {
        registerKinds();
        std::string error;
        ASSERT_TRUE(loadScene(world, std::string(TF_FIXTURES) + "/data_references.json", 5, error))
            << error;
    }
    // Returns a pointer into "dump", valid only while that dump lives, or null if no object has
    // the path.
    const json* object(const json& dump, const std::string& path) {
        for (const json& o : dump["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }

    AssetsRootScope scope{TF_FIXTURES};
    World world;
};

TEST_F(StateDump, HoldsTheSceneTheSettingsAndEveryRegisteredField) {
    world.store().set("sound", 0);
    world.clock().setTimeScale(0.5f);
    // One frame of 0.1 s at half speed advances game time by 0.05 s, while the frame count goes up
    // by one.
    world.frame(0.1f);
    const json dump = dumpState(world);

    EXPECT_EQ(dump["scene"], json({{"index", 5}, {"name", "References"}}));
    EXPECT_EQ(dump["frame"], 1);
    EXPECT_NEAR(dump["time"].get<double>(), 0.05, 1e-6);
    EXPECT_EQ(dump["timeScale"], 0.5);
    EXPECT_EQ(dump["settings"], json({{"sound", 0}}));

    // Every loaded object, inactive ones too, in lookup order; templates are not dumped.
    std::vector<std::string> paths;
    for (const json& o : dump["objects"]) paths.push_back(o["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"Controller", "Canvas", "Canvas/Panel",
                                               "Canvas/Panel/Button", "Turret A", "Turret A/Barrel",
                                               "Keeper"}));

    const json* button = object(dump, "Canvas/Panel/Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ((*button)["active"], false);
    EXPECT_EQ((*button)["activeSelf"], true);
    EXPECT_EQ((*button)["position"], json({1, 10, 0}));

    const json& probe = (*object(dump, "Controller"))["components"][0];
    EXPECT_EQ(probe["type"], "DataProbe");
    EXPECT_EQ(probe["enabled"], true);
    const json& f = probe["fields"];
    EXPECT_EQ(f["secret"], 7);  // private fields too
    EXPECT_EQ(f["count"], INT32_MIN);
    EXPECT_EQ(f["speed"], 2.5);
    EXPECT_EQ(f["mode"], "Busy");
    // A flat list of strings becomes a JSON array; a list of pairs that each start with a string,
    // as for "scene" above, becomes an object.
    EXPECT_EQ(f["mask"], json({"Enemy", "Bound"}));
    EXPECT_EQ(f["target"], "Canvas/Panel");
    EXPECT_EQ(f["partner"], "Canvas/Panel/Button");
    EXPECT_EQ(f["bullet"], "templates/data_bullet.json");
    EXPECT_EQ(f["waypoints"], json({"Canvas/Panel", nullptr, "Canvas"}));
    EXPECT_EQ(f["onClick"], json({{"target", "Canvas/Panel/Button"},
                                  {"component", "DataTarget"},
                                  {"handler", "Add"},
                                  {"arg", 3}}));
    EXPECT_EQ(f["actions"][1]["arg"], "Controller");
    EXPECT_EQ(f["actions"][2], nullptr);
    EXPECT_EQ((*object(dump, "Keeper"))["components"][0]["enabled"], false);
}

TEST_F(StateDump, WrittenValuesReadBackEqual) {
    auto* original = world.roots(Residence::Scene)[0]->getComponent<DataProbe>();
    DataProbe copy;
    // Both lists come from the same class, so equal indexes mean the same field.
    std::vector<FieldSlot> from = fieldSlots(*original), to = fieldSlots(copy);
    ASSERT_EQ(from.size(), to.size());
    for (size_t i = 0; i < from.size(); ++i) {
        // References are written as paths, and this bare copy belongs to no world in which a path
        // could be looked up.
        if (holdsReferences(*from[i].type)) continue;
        SCOPED_TRACE(from[i].name);
        const json written = writeField(*from[i].type, from[i].value);
        std::string error;
        ASSERT_TRUE(readField(*to[i].type, to[i].value, written, "", {}, error)) << error;
        EXPECT_EQ(writeField(*to[i].type, to[i].value), written);
    }
    // Comparing written forms alone would miss a loss that both writes share, so two fields are
    // also compared as values.
    EXPECT_EQ(copy.tint, original->tint);
    EXPECT_EQ(copy.speed, original->speed);
}

TEST_F(StateDump, AReferenceToARemovedObjectDumpsAsNull) {
    Object* panel = world.roots(Residence::Scene)[1]->findChild("Panel");
    // No frame runs before the dump, so references must read as null at once. The button lies
    // under the panel and goes with it, which clears "partner" and the click target too.
    world.remove(*panel);
    const json dump = dumpState(world);
    const json& f = (*object(dump, "Controller"))["components"][0]["fields"];
    EXPECT_EQ(f["target"], nullptr);
    EXPECT_EQ(f["partner"], nullptr);
    EXPECT_EQ(f["onClick"]["target"], nullptr);
    EXPECT_EQ(object(dump, "Canvas/Panel"), nullptr);
}

}  // namespace
}  // namespace tf::datatest
