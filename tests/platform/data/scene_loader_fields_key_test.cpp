// Fields that share a name with an entry key ("type", "enabled") are set inside "fields".
#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/data/data_test_kinds.h"
#include "platform/data/registry.h"
#include "platform/data/scene_loader.h"
#include "platform/store/temp_folder.h"

namespace tf::datatest {
namespace {

using testing::TempFolder;
using testing::writeText;

// Both clashing members start at a value the test's data does not give them (Idle against "Done",
// false against true), so the checks pass only if the loader wrote them. The member "enabled" also
// hides Component::enabled(), which is why the base method needs a qualified call.
class KeyNamedProbe : public Component {
  public:
    ProbeMode type = ProbeMode::Idle;
    bool enabled = false;
    float speed = 1;
    void describe(Fields& f) override {
        f.pub("type", type);
        f.pub("enabled", enabled);
        f.pub("speed", speed);
    }
};

// Puts "entry" right after the component's own "type" and a comma, so it must be one or more whole
// members with no leading comma: "speed": 2 gives {"type": "KeyNamedProbe", "speed": 2}.
std::string scene(const std::string& entry) {
    return R"({"name": "S", "objects": [{"name": "P", "components": [{"type": "KeyNamedProbe", )" +
           entry + "}]}]}";
}

TEST(SceneLoaderFieldsKey, SetsFieldsNamedLikeEntryKeys) {
    registerKinds();
    registry().add<KeyNamedProbe>("KeyNamedProbe");
    TempFolder dir;
    AssetsRootScope scope(dir.path());
    // Mixes both places in one entry: "speed" stands directly beside the component's "type", the
    // two clashing names inside "fields".
    writeText(dir / "s.json", scene(R"("speed": 2, "fields": {"type": "Done", "enabled": true})"));
    World world;
    std::string error;
    ASSERT_TRUE(loadScene(world, (dir / "s.json").string(), 1, error)) << error;
    const auto* p = world.find("P")->getComponent<KeyNamedProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->type, ProbeMode::Done);
    EXPECT_TRUE(p->enabled);
    EXPECT_FLOAT_EQ(p->speed, 2);
    EXPECT_TRUE(p->Component::enabled());  // the entry's own "enabled" was not given
}

TEST(SceneLoaderFieldsKey, BrokenFieldsFailWithTheirPlace) {
    registerKinds();
    registry().add<KeyNamedProbe>("KeyNamedProbe");
    TempFolder dir;
    AssetsRootScope scope(dir.path());
    struct Case {
        const char* entry;
        const char* where;
        const char* problem;
    };
    for (auto c :
         {Case{R"("fields": 3)", "/objects/0/components/0/fields", "JSON object"},
          Case{R"("fields": {"colour": 1})", "/objects/0/components/0/fields/colour", "no field"},
          Case{R"("fields": {"type": "Asleep"})", "/objects/0/components/0/fields/type", ""}}) {
        SCOPED_TRACE(c.entry);
        writeText(dir / "s.json", scene(c.entry));
        World world;
        std::string error;
        EXPECT_FALSE(loadScene(world, (dir / "s.json").string(), 1, error));
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: the first case must begin with "s.json: /objects/0/components/0/fields: ".
        EXPECT_EQ(error.rfind(std::string("s.json: ") + c.where + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace tf::datatest
