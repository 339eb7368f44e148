/*
 * Feeds broken scene files to the loader and checks both the message and the world left behind.
 * The helpers build scene text from small pieces, and each test writes its files into a temporary
 * folder used as the assets root, except the last, which loads the game's own first scene. A
 * message names the file and the JSON pointer of the fault, or the file alone when it cannot be
 * read or parsed. A failed load must leave no objects or templates behind, and must not disturb a
 * later load into the same world.
 */
#include <gtest/gtest.h>

#include "game_types.h"
#include "platform/data/data_test_kinds.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "platform/store/temp_folder.h"

namespace tf::datatest {
namespace {

using testing::TempFolder;
using testing::writeText;

// Templates the broken scenes below refer to.
void writeTemplates(const TempFolder& dir) {
    std::filesystem::create_directories(dir / "templates");
    writeText(dir / "templates/ok.json",
              R"({"name": "Ok", "components": [{"type": "DataProbe"}]})");
    // Well-formed JSON with a string in a number field: the fault lies in the template, so the
    // message must name this file instead of the scene that uses it.
    writeText(dir / "templates/broken.json",
              R"({"name": "B", "components": [{"type": "DataProbe", "speed": "fast"}]})");
    writeText(
        dir / "templates/self.json",
        R"({"name": "S", "components": [{"type": "DataProbe", "bullet": "templates/self.json"}]})");
    // A loop over two kinds of link: a.json holds b.json as a child object, and b.json refers back
    // to a.json through a field. Entered at a.json, the loop closes in b.json, so the error is
    // reported at that field.
    writeText(dir / "templates/a.json",
              R"({"name": "A", "children": [{"template": "templates/b.json"}]})");
    writeText(
        dir / "templates/b.json",
        R"({"name": "B", "components": [{"type": "DataProbe", "bullet": "templates/a.json"}]})");
}

// A scene of one object carrying one DataProbe with the given fields.
std::string probeScene(const std::string& fields) {
    // The given text is spliced in after a comma, so it must be one or more complete "key": value
    // pairs with no comma at either end. P is object 0 and the probe its component 0, hence the
    // /objects/0/components/0 in the expected pointers. T and Plain are there to be referred to: T
    // has a DataTarget, Plain has no component at all.
    return R"({"name": "S", "objects": [{"name": "P", "components": [{"type": "DataProbe", )" +
           fields + "}]}, " +
           R"({"name": "T", "id": "t", "components": [{"type": "DataTarget"}]}, {"name": "Plain", "id": "plain"}]})";
}

std::string binding(const std::string& inner) {
    // Target and component are valid here, so a fault can only come from inner, which supplies the
    // handler and, if wanted, its argument.
    return probeScene(R"("onClick": {"target": "#t", "component": "DataTarget", )" + inner + "}");
}

// Objects nested `levels` deep, each the only child of the one above.
std::string nestedScene(int levels) {
    std::string text = R"({"name": "S", "objects": [)";
    // The first loop opens the objects and the second closes them, so the innermost one has an
    // empty list of children.
    for (int i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text + "]}";
}

// Builds long pointers: 100 copies of "/children/0" after "/objects/0" name the object at level
// 101, the first one past the limit.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// One broken file and the message it must give. The text in where is matched at the very start,
// together with the ": " after it; problem may stand anywhere in the message.
struct Case {
    const char* what;
    std::string text;   // empty: the file does not exist
    std::string where;  // "FILE: /pointer" the message starts with
    std::string problem;
};

TEST(SceneLoaderErrors, BrokenFilesFailWithOneMessageAndLeaveTheWorldAlone) {
    registerKinds();
    TempFolder dir;
    // Declared after dir, so it is destroyed first and the root is cleared before the folder
    // object goes.
    AssetsRootScope scope(dir.path());
    writeTemplates(dir);

    // Byte 27 of the malformed row, counting from 1, is the } that comes while the array is still
    // open. The two integer range rows lie one past the ends of 32 bits, 2147483647 and
    // -2147483648. An array element adds its index to the pointer, as in speeds/2 for the third.
    // For template loops the message lists the chain from the first template to its second
    // appearance. The last row puts a good template ahead of the fault, to check that nothing of
    // it stays either.
    const Case cases[] = {
        {"unreadable", "", "broken.json", "cannot be read"},
        {"malformed", R"({"name": "S", "objects": [})", "broken.json", "malformed JSON at byte 27"},
        {"not an object", "[1, 2]", "broken.json: /", "must hold a JSON object"},
        {"no scene name", R"({"objects": []})", "broken.json: /", "a scene needs a \"name\""},
        {"unknown scene key", R"({"name": "S", "objectz": []})", "broken.json: /objectz",
         "unknown key \"objectz\""},
        {"object without name", R"({"name": "S", "objects": [{"tag": "x"}]})",
         "broken.json: /objects/0", "needs a \"name\""},
        {"name not a string", R"({"name": "S", "objects": [{"name": 3}]})",
         "broken.json: /objects/0/name", "non-empty string"},
        {"name with a slash", R"({"name": "S", "objects": [{"name": "a/b"}]})",
         "broken.json: /objects/0/name", "may not contain '/'"},
        {"unknown object key", R"({"name": "S", "objects": [{"name": "A", "colour": 1}]})",
         "broken.json: /objects/0/colour", "unknown key \"colour\""},
        {"unknown layer", R"({"name": "S", "objects": [{"name": "A", "layer": "Nope"}]})",
         "broken.json: /objects/0/layer", "unknown layer \"Nope\""},
        {"bad pose", R"({"name": "S", "objects": [{"name": "A", "position": [1, 2]}]})",
         "broken.json: /objects/0/position", "must be a vector [x, y, z], not 2 numbers"},
        {"keepOnLoad on a child",
         R"({"name": "S", "objects": [{"name": "A", "children": [{"name": "B", "keepOnLoad": true}]}]})",
         "broken.json: /objects/0/children/0/keepOnLoad", "only a root object"},
        {"unknown component type",
         R"({"name": "S", "objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "broken.json: /objects/0/components/0/type", "unknown component type \"Nope\""},
        {"unknown field", probeScene(R"("sped": 1)"), "broken.json: /objects/0/components/0/sped",
         "DataProbe has no field \"sped\""},
        {"private field", probeScene(R"("secret": 1)"),
         "broken.json: /objects/0/components/0/secret", "is private"},
        {"wrong type", probeScene(R"("speed": "fast")"),
         "broken.json: /objects/0/components/0/speed", "must be a number, not a string"},
        {"bool as int", probeScene(R"("count": true)"),
         "broken.json: /objects/0/components/0/count", "must be an integer, not a boolean"},
        {"int not whole", probeScene(R"("count": 2.5)"),
         "broken.json: /objects/0/components/0/count", "must be a whole number"},
        {"int above 32 bits", probeScene(R"("count": 2147483648)"),
         "broken.json: /objects/0/components/0/count", "out of range"},
        {"int below 32 bits", probeScene(R"("count": -2147483649)"),
         "broken.json: /objects/0/components/0/count", "out of range"},
        {"array element", probeScene(R"("speeds": [1, 2, "x"])"),
         "broken.json: /objects/0/components/0/speeds/2", "must be an integer, not a string"},
        {"colour out of 0..1", probeScene(R"("tint": [0.5, 2, 0])"),
         "broken.json: /objects/0/components/0/tint/1", "from 0 to 1"},
        {"colour bad hex", probeScene(R"("tint": "#12345g")"),
         "broken.json: /objects/0/components/0/tint", "bad hex digit"},
        {"mask unknown layer", probeScene(R"("mask": ["Enemy", "Nope"])"),
         "broken.json: /objects/0/components/0/mask/1", "unknown layer \"Nope\""},
        {"enum unknown name", probeScene(R"("mode": "Sleeping")"),
         "broken.json: /objects/0/components/0/mode", "\"Sleeping\" (one of Idle, Busy, Done)"},
        {"duplicate id",
         R"({"name": "S", "objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
         "broken.json: /objects/1/id", "duplicate id \"x\" (first at /objects/0/id)"},
        {"dangling id", probeScene(R"("target": "#nope")"),
         "broken.json: /objects/0/components/0/target", "no object with id \"nope\""},
        {"dangling path", probeScene(R"("target": "T/Nope")"),
         "broken.json: /objects/0/components/0/target", "no object at path \"T/Nope\""},
        {"dangling in an array", probeScene(R"("waypoints": ["#t", "#gone"])"),
         "broken.json: /objects/0/components/0/waypoints/1", "no object with id \"gone\""},
        {"component of the wrong kind", probeScene(R"("partner": "#plain")"),
         "broken.json: /objects/0/components/0/partner", "\"Plain\" has no DataTarget component"},
        {"missing template file", probeScene(R"("bullet": "templates/nope.json")"),
         "broken.json: /objects/0/components/0/bullet", "\"templates/nope.json\" not found"},
        {"missing template object",
         R"({"name": "S", "objects": [{"template": "templates/nope.json"}]})",
         "broken.json: /objects/0/template", "\"templates/nope.json\" not found"},
        {"binding to a missing handler", binding(R"("handler": "Pong")"),
         "broken.json: /objects/0/components/0/onClick/handler",
         "DataTarget has no handler \"Pong\""},
        {"binding without its argument", binding(R"("handler": "Add")"),
         "broken.json: /objects/0/components/0/onClick", "Add takes an integer, not no argument"},
        {"binding with an argument too many", binding(R"("handler": "Ping", "arg": 3)"),
         "broken.json: /objects/0/components/0/onClick/arg",
         "Ping takes no argument, not an integer"},
        {"binding with the wrong argument", binding(R"("handler": "Pick", "arg": 3)"),
         "broken.json: /objects/0/components/0/onClick/arg",
         "Pick takes an object, not an integer"},
        {"binding to a dangling argument", binding(R"("handler": "Pick", "arg": "#nope")"),
         "broken.json: /objects/0/components/0/onClick/arg", "no object with id \"nope\""},
        {"binding to a component the target lacks",
         probeScene(
             R"("onClick": {"target": "#plain", "component": "DataTarget", "handler": "Ping"})"),
         "broken.json: /objects/0/components/0/onClick/component", "\"Plain\" has no DataTarget"},
        {"broken template", R"({"name": "S", "objects": [{"template": "templates/broken.json"}]})",
         "templates/broken.json: /components/0/speed", "must be a number"},
        {"template containing itself",
         R"({"name": "S", "objects": [{"template": "templates/self.json"}]})",
         "templates/self.json: /components/0/bullet",
         "contains itself (templates/self.json -> templates/self.json)"},
        {"templates containing each other", probeScene(R"("bullet": "templates/a.json")"),
         "templates/b.json: /components/0/bullet",
         "contains itself (templates/a.json -> templates/b.json -> templates/a.json)"},
        {"nested too deep", nestedScene(101),
         "broken.json: /objects/0" + repeat("/children/0", 100), "nest deeper than 100 levels"},
        {"fault after a good template",
         R"({"name": "S", "objects": [{"template": "templates/ok.json"}, {"name": "B", "tag": 1}]})",
         "broken.json: /objects/1/tag", "non-empty string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty text stands for a file that is not there, so one left by an earlier row has to
        // go; removing a file that does not exist is no error.
        if (!c.text.empty())
            writeText(dir / "broken.json", c.text);
        else
            std::filesystem::remove(dir / "broken.json");
        World world;
        // One object from before the load: a count of 1 afterwards shows that the failed load
        // neither added to the world nor cleared it.
        world.createObject("Existing");
        std::string error;
        // The scene is opened by its full path, yet the message must name it relative to the
        // assets root, as plain broken.json. The index 4 must not stick: a world that has loaded
        // no scene stays at -1.
        EXPECT_FALSE(loadScene(world, (dir / "broken.json").string(), 4, error));
        // rfind with position 0 can match only at the start, which makes this a test for the
        // prefix.
        EXPECT_EQ(error.rfind(c.where + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // Nothing of the failed load is left, templates included; the world is as it was.
        EXPECT_EQ(world.objectCount(), 1u);
        EXPECT_TRUE(world.roots(Residence::Template).empty());
        EXPECT_EQ(world.sceneIndex(), -1);
    }
}

TEST(SceneLoaderErrors, AFailedLoadDoesNotSpoilTheNextOne) {
    registerKinds();
    TempFolder dir;
    AssetsRootScope scope(dir.path());
    writeTemplates(dir);
    // The first entry is good and the second has a number for a name, so the fault comes after a
    // usable template.
    writeText(dir / "bad.json",
              R"({"name": "S", "objects": [{"template": "templates/ok.json"}, {"name": 1}]})");
    writeText(dir / "good.json",
              R"({"name": "S", "objects": [{"template": "templates/ok.json"}]})");
    World world;
    std::string error;
    ASSERT_FALSE(loadScene(world, (dir / "bad.json").string(), 1, error));
    ASSERT_TRUE(loadScene(world, (dir / "good.json").string(), 1, error)) << error;
    // Exactly one template: a leftover from the failed load would make it two, and the same file
    // had to load again in the same world.
    EXPECT_EQ(world.roots(Residence::Template).size(), 1u);
    ASSERT_EQ(world.roots(Residence::Scene).size(), 1u);
    EXPECT_TRUE(world.roots(Residence::Scene)[0]->activeInHierarchy());
}

TEST(SceneLoaderErrors, SceneIndicesNeedExactlyOneFile) {
    registerKinds();
    TempFolder dir;
    AssetsRootScope scope(dir.path());
    std::filesystem::create_directories(dir / "scenes");
    writeText(dir / "scenes/00_menu.json", R"({"name": "Menu"})");
    writeText(dir / "scenes/01_a.json", R"({"name": "A"})");
    writeText(dir / "scenes/01_b.json", R"({"name": "B"})");
    // One digit does not match: a scene's file name starts with its index in two digits and an
    // underscore, so scene 2 is looked for as 02_*.json.
    writeText(dir / "scenes/2_short.json", R"({"name": "C"})");

    EXPECT_EQ(scenePath(0), (dir / "scenes/00_menu.json").string());
    // Two files for one index and no file at all both give an empty path; the loader's messages
    // below tell them apart.
    EXPECT_EQ(scenePath(1), "");
    EXPECT_EQ(scenePath(2), "");

    World world;
    world.setSceneLoader(makeAssetSceneLoader());
    std::string error;
    EXPECT_TRUE(world.loadSceneNow(0, error)) << error;
    EXPECT_EQ(world.sceneName(), "Menu");
    EXPECT_FALSE(world.loadSceneNow(1, error));
    EXPECT_EQ(error,
              "scenes/01_*.json: 2 files claim scene 1 (scenes/01_a.json, scenes/01_b.json)");
    EXPECT_FALSE(world.loadSceneNow(2, error));
    EXPECT_EQ(error, "scenes/02_*.json: no file for scene 2");
}

TEST(SceneLoaderErrors, TheShippedFirstSceneLoads) {
    // The first scene is the game's own: it needs the engine's and the game's kinds, whatever
    // tests ran before this one.
    registerEngineComponents();
    registerGameComponents();
    World world;
    // No assets root is set here. After the tests above, this works because their scopes cleared
    // the root again when they ended.
    world.setSceneLoader(makeAssetSceneLoader());
    std::string error;
    ASSERT_TRUE(world.loadSceneNow(0, error)) << error;
    EXPECT_EQ(world.sceneIndex(), 0);
    EXPECT_FALSE(world.allObjects().empty());
}

}  // namespace
}  // namespace tf::datatest
