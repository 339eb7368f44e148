/*
 * Checks how renderers share materials by name, how one gets a copy of its own, and how
 * definitions are read from JSON. Renderers naming the same material reach one Material object, so
 * a write through one shows on the other until materialInstance() gives a renderer a copy, which
 * drawnMaterial() then returns. The parsing test needs no world: it works on a plain map and an
 * error string.
 */
#include "platform/render/materials.h"

#include <gtest/gtest.h>

#include "render_test_world.h"

namespace tf {
namespace {

using test::RenderWorld;

TEST(RenderMaterials, SharedByNameAndUntouchedByTints) {
    RenderWorld rw;
    MeshRenderer& a = rw.box({0, 0, 0}, "A");
    MeshRenderer& b = rw.box({2, 0, 0}, "B");
    a.material = b.material = "water";
    Material* shared = a.sharedMaterial();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(b.sharedMaterial(), shared);
    EXPECT_EQ(shared->shader, "water");
    EXPECT_TRUE(shared->transparent);

    const Color before = shared->color;
    // The tint lives on the renderer, so two renderers can differ in colour while sharing one
    // material.
    a.color = {1, 0, 0, 1};
    EXPECT_EQ(shared->color, before);

    // What one renderer's code writes on the material, every sharer sees.
    auto target = RenderTarget::create(512, 512);
    const uint64_t version = shared->version();
    a.sharedMaterial()->setTexture("_ReflectionTex", target);
    a.sharedMaterial()->setVector("_LightDir", {0, -1, 0, 0});
    EXPECT_EQ(b.sharedMaterial()->textureProperty("_ReflectionTex")->target, target);
    EXPECT_EQ(b.sharedMaterial()->vector("_LightDir"), vec4(0, -1, 0, 0));
    // Only growth is checked, not a step of one per write.
    EXPECT_GT(shared->version(), version);
    EXPECT_EQ(shared->textureProperty("_RefractionTex"), nullptr);
}

TEST(RenderMaterials, AnOwnCopyKeepsWhatIsWrittenOnItFromTheSharers) {
    RenderWorld rw;
    MeshRenderer& a = rw.box({0, 0, 0}, "A");
    MeshRenderer& b = rw.box({2, 0, 0}, "B");
    a.material = b.material = "water";
    Material* shared = a.sharedMaterial();
    ASSERT_NE(shared, nullptr);
    // Asked before materialInstance(), because that call changes what the renderer draws from then
    // on.
    EXPECT_EQ(a.drawnMaterial(), shared) << "no copy until one is asked for";

    Material* own = a.materialInstance();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(a.materialInstance(), own) << "made once";
    EXPECT_EQ(a.drawnMaterial(), own);
    EXPECT_EQ(own->shader, "water") << "a copy of the definition";
    own->setTexture("_ReflectionTex", RenderTarget::create(64, 64));
    EXPECT_EQ(shared->textureProperty("_ReflectionTex"), nullptr);
    EXPECT_EQ(b.drawnMaterial(), shared);

    // Naming another material leaves the copy behind: the renderer draws the new one until
    // it asks for a copy of that.
    a.material = "sky";
    EXPECT_EQ(a.drawnMaterial(), a.sharedMaterial());
    // This copy is made from the sky definition, so the texture written on the water copy does not
    // carry over.
    Material* sky = a.materialInstance();
    EXPECT_EQ(sky->shader, "sky");
    EXPECT_EQ(sky->textureProperty("_ReflectionTex"), nullptr);
}

TEST(RenderMaterials, AnUndefinedNameIsPlainWhiteWithOneWarning) {
    RenderWorld rw;
    auto& lib = *rw.world.system<Materials>();
    Material& m = lib.get("no_such_material");
    EXPECT_EQ(&lib.get("no_such_material"), &m);
    EXPECT_EQ(m.color, Color{});
    EXPECT_FALSE(m.blends());
    EXPECT_EQ(rw.world.log().lines().size(), 1u);
    lib.get("");
    EXPECT_EQ(rw.world.log().lines().size(), 1u) << "the default material needs no definition";
}

TEST(RenderMaterials, DefinitionsParseAndBrokenOnesSayWhere) {
    std::map<std::string, Material, std::less<>> defs;
    std::string error;
    ASSERT_TRUE(Materials::parseDefinitions(
        R"({"materials": {"flash": {"color": "#ffcc0080", "additive": true,
            "vectors": {"_Tint": [1, 2, 3, 4]}, "textures": {"_MainTex": "spark"}}}})",
        "m.json", defs, error))
        << error;
    const Material& flash = defs.at("flash");
    EXPECT_TRUE(flash.additive);
    EXPECT_TRUE(flash.blends());
    // The last two hex digits are alpha: 0x80 is 128, so about 0.502.
    EXPECT_NEAR(flash.color.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(flash.vector("_Tint"), vec4(1, 2, 3, 4));
    EXPECT_EQ(flash.textureProperty("_MainTex")->picture, "spark");

    struct Case {
        const char* text;
        const char* message;
    };
    for (auto c : {Case{R"({"materials": {"a": {"shiny": true}}})",
                        "m.json: /materials/a/shiny: unknown material property"},
                   Case{R"({"materials": {"a": {"vectors": {"_V": [1, 2]}}}})",
                        "m.json: /materials/a/vectors/_V: must be an array of 4 numbers"},
                   Case{R"({"materials": {"a": {"additive": 1}}})",
                        "m.json: /materials/a/additive: must be true or false"},
                   Case{R"({"mats": {}})", "m.json: /materials: must be an object"}}) {
        // A new map for each case, so that finding it empty shows the broken text left nothing
        // behind.
        std::map<std::string, Material, std::less<>> out;
        EXPECT_FALSE(Materials::parseDefinitions(c.text, "m.json", out, error));
        // rfind from position 0 matches only at the start, so the error may go on after the
        // expected text.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        EXPECT_TRUE(out.empty());
    }
}

}  // namespace
}  // namespace tf
