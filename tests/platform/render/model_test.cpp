/*
 * Checks the meshes that primitives, JSON model files and the model library produce. Shapes and
 * parsed files are built directly and go through expectOutwardWinding(), which ties index order to
 * normals; the library tests then look at caching, position-only builds, includes and released
 * arrays. Several of them use the library behind models() and the assets root, both shared by the
 * whole process, so a test that changes either has to put it back before it ends. The release test
 * works on libraries of its own instead.
 */
#include "platform/render/model_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/render/primitives.h"

namespace tf {
namespace {

// Every triangle faces out: its winding normal agrees with the stored normals, and for a
// closed convex shape it points away from the centre.
void expectOutwardWinding(const MeshData& m, const std::string& what, bool convex) {
    // A failed ASSERT leaves only this helper, not the test that called it. The sizes are checked
    // first because the loop below indexes positions and normals with the same numbers.
    ASSERT_EQ(m.indices.size() % 3, 0u) << what;
    ASSERT_EQ(m.normals.size(), m.positions.size()) << what;
    ASSERT_EQ(m.colors.size(), m.positions.size()) << what;
    ASSERT_EQ(m.uvs.size(), m.positions.size()) << what;
    vec3 centre{0};
    // The mean of the vertices lies inside a closed convex shape, which is what the centre check
    // below depends on.
    for (const vec3& p : m.positions) centre += p / float(m.positions.size());
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                   c = m.positions[m.indices[i + 2]];
        // The factors are in this order because front faces wind clockwise seen from outside: a =
        // (0, 0, 0), b = (1, 0, 0), c = (0, 0, 1) gives (0, 1, 0), facing up.
        const vec3 wound = glm::cross(c - a, b - a);
        // A triangle without area has no facing, and its near-zero cross product would fail the
        // checks below.
        if (glm::length(wound) < 1e-9f) continue;
        // Only the sign of the dot product counts, so the sum of the corner normals serves without
        // being normalised, for flat and smooth shading alike.
        const vec3 stored =
            m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        ASSERT_GT(glm::dot(wound, stored), 0) << what << " triangle " << i / 3;
        if (convex) {
            ASSERT_GT(glm::dot(wound, (a + b + c) / 3.0f - centre), 0) << what;
        }
    }
}

TEST(ModelPrimitives, EveryShapeFacesOutFlatAndSmooth) {
    for (PrimitiveKind k : {PrimitiveKind::Box, PrimitiveKind::Wedge, PrimitiveKind::Cylinder,
                            PrimitiveKind::Cone, PrimitiveKind::Sphere, PrimitiveKind::Capsule}) {
        for (bool smooth : {false, true}) {
            PrimitiveShape s;
            s.kind = k;
            s.smooth = smooth;
            s.size = {1, 2, 3};
            s.height = 2;
            const std::string what = std::string(primitiveName(k)) + (smooth ? " smooth" : " flat");
            expectOutwardWinding(buildPrimitive(s), what, true);
        }
    }
    PrimitiveShape plane;
    plane.kind = PrimitiveKind::Plane;
    plane.size = {4, 0, 2};
    const MeshData p = buildPrimitive(plane);
    // Not checked as convex: the centre of a flat sheet lies in the sheet itself, so the dot
    // product would be 0 and fail.
    expectOutwardWinding(p, "plane", false);
    EXPECT_EQ(p.normals[0], vec3(0, 1, 0));
    EXPECT_EQ(p.bounds.max, vec3(2, 0, 1));
}

TEST(ModelPrimitives, FlatFacesShareOneNormalSmoothOnesFollowTheSurface) {
    PrimitiveShape s;
    s.kind = PrimitiveKind::Sphere;
    s.radius = 2;
    const MeshData flat = buildPrimitive(s);
    for (size_t i = 0; i < flat.indices.size(); i += 3)
        ASSERT_EQ(flat.normals[flat.indices[i]], flat.normals[flat.indices[i + 2]]);
    s.smooth = true;
    const MeshData smooth = buildPrimitive(s);
    // On a sphere of radius 2 about the origin, position / 2 is the unit outward direction, so its
    // dot product with the right unit normal is 1.
    for (size_t i = 0; i < smooth.positions.size(); ++i)
        ASSERT_NEAR(glm::dot(smooth.normals[i], smooth.positions[i] / 2.0f), 1, 1e-4f);
}

TEST(ModelPrimitives, MirroringKeepsFrontFacesInFront) {
    PrimitiveShape s;
    s.kind = PrimitiveKind::Wedge;
    MeshData m = buildPrimitive(s);
    // A negative factor on one axis reverses the winding of every triangle, so the corner order
    // has to be turned round too. The factor of 2 on z makes the scaling uneven, which normals
    // must also survive.
    transformMesh(m, glm::scale(mat4(1), vec3(-1, 1, 2)));
    expectOutwardWinding(m, "mirrored wedge", true);
}

TEST(ModelFile, PartsArePlacedColouredAndBounded) {
    const std::string text = R"({"parts": [
        {"shape": "box", "size": [2, 1, 1], "position": [0, 0.5, 0], "color": "#ff0000",
         "topColor": [0, 0, 1]},
        {"shape": "cylinder", "radius": 0.25, "height": 1, "position": [1, 0, 0],
         "rotation": [0, 0, 90], "mirrorX": true, "shading": "smooth"}]})";
    MeshData m;
    std::string error;
    ASSERT_TRUE(ModelLibrary::parse(text, "t.json", m, error)) << error;
    // The cylinder lies along x after a quarter turn about z: its caps reach x = ±1.5.
    EXPECT_NEAR(m.bounds.min.x, -1.5f, 1e-4f);
    // The box ends at x = ±1, so both extremes come from the cylinder and its mirrored twin. The
    // height below is the box's: 0.5 + 0.5 = 1, while the cylinder rises only 0.25.
    EXPECT_NEAR(m.bounds.max.x, 1.5f, 1e-4f);
    EXPECT_NEAR(m.bounds.max.y, 1, 1e-4f);
    expectOutwardWinding(m, "model", false);
    // Bottom corners of the box take its colour, top corners its top colour.
    for (size_t i = 0; i < 24; ++i) {
        // The first part's vertices come first: six faces of four corners make 24. They sit at y =
        // 0 or y = 1, so 0.5 separates them cleanly.
        const vec4 want = m.positions[i].y < 0.5f ? vec4(1, 0, 0, 1) : vec4(0, 0, 1, 1);
        ASSERT_EQ(m.colors[i], want) << i;
    }
}

TEST(ModelFile, BrokenFilesSayWhereAndWhat) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (auto c : {
             Case{"{", "m.json: /: not a valid JSON object"},
             Case{R"({"parts": []})", "m.json: /parts: must be a non-empty array of parts"},
             Case{R"({"parts": [{"shape": "torus"}]})", "m.json: /parts/0/shape: must be one of"},
             Case{R"({"parts": [{"shape": "box", "colour": "#fff"}]})",
                  "m.json: /parts/0/colour: unknown part property"},
             Case{R"({"parts": [{"shape": "box"}, {"shape": "box", "size": [1, -1, 1]}]})",
                  "m.json: /parts/1/size: must not be negative"},
             Case{R"({"parts": [{"shape": "box", "color": "#12345"}]})",
                  "m.json: /parts/0/color: must be a colour"},
             Case{R"({"parts": [{"shape": "cone", "segments": 2}]})",
                  "m.json: /parts/0/segments: must lie between 3 and 64"},
             Case{R"({"parts": [{"shape": "sphere", "radius": 0}]})",
                  "m.json: /parts/0/radius: must be greater than 0"},
             Case{R"({"shading": "glossy", "parts": [{"shape": "box"}]})",
                  "m.json: /shading: must be \"flat\" or \"smooth\""},
             Case{R"({"parts": [{"shape": "model", "model": "wheel"}]})",
                  "m.json: /parts/0/model: includes of other models are not available here"},
         }) {
        // A build of the positions alone checks the file as a full one does.
        for (MeshDetail detail : {MeshDetail::Full, MeshDetail::Positions}) {
            MeshData m;
            std::string error;
            EXPECT_FALSE(ModelLibrary::parse(c.text, "m.json", m, error, {}, detail)) << c.text;
            // A match at the start is enough; the message may continue, as with the list of shapes
            // after "must be one of".
            EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        }
    }
}

TEST(ModelLibrary, ShippedModelsLoadAndFaceOut) {
    const auto dir = assetsRoot() / "models";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().stem().string();
        // materials.json lies in the same folder but holds material definitions, not a model.
        if (entry.path().extension() != ".json" || name == "materials") continue;
        std::string error;
        const MeshData* m = models().get(name, nullptr, &error);
        ASSERT_NE(m, nullptr) << error;
        EXPECT_GT(m->triangleCount(), 8u) << name;
        expectOutwardWinding(*m, name, false);
        ++count;
    }
    // The loop alone would pass on an empty folder.
    EXPECT_GE(count, 5);
}

// A headless run builds only the models' positions: the box the cull reads must be the full
// build's to the bit, for every shipped model (every shape, mirrored parts, included models)
// and every built-in, since enemies wake by what the cull sees.
TEST(ModelLibrary, PositionsOnlyGiveTheFullBuildsPointsAndBox) {
    std::vector<std::string> names = {"#box",     "#sphere", "#cylinder", "#cone",
                                      "#capsule", "#wedge",  "#plane",    "#quad"};
    for (const auto& entry : std::filesystem::directory_iterator(assetsRoot() / "models"))
        if (entry.path().extension() == ".json" && entry.path().stem() != "materials")
            names.push_back(entry.path().stem().string());
    std::map<std::string, MeshData> full;
    for (const std::string& name : names) {
        const MeshData* m = models().get(name);
        ASSERT_NE(m, nullptr) << name;
        // Copied by value, since the change of detail below makes the library build these meshes
        // anew.
        full[name] = *m;
    }
    const uint64_t generation = models().generation();
    models().setDetail(MeshDetail::Positions);
    EXPECT_NE(models().generation(), generation);  // renderers ask again
    for (const std::string& name : names) {
        const MeshData* m = models().get(name);
        ASSERT_NE(m, nullptr) << name;
        const MeshData& want = full[name];
        EXPECT_TRUE(m->normals.empty() && m->colors.empty() && m->uvs.empty() && m->indices.empty())
            << name;
        // Asserted before the memcmp, which reads as many bytes as the full mesh has and would run
        // past a shorter array.
        ASSERT_EQ(m->positions.size(), want.positions.size()) << name;
        EXPECT_EQ(std::memcmp(m->positions.data(), want.positions.data(),
                              want.positions.size() * sizeof(vec3)),
                  0)
            << name;
        EXPECT_EQ(std::memcmp(&m->bounds, &want.bounds, sizeof(Bounds)), 0) << name;
    }
    // The library is shared with the other tests, which need indices and normals, so full detail
    // is restored and then confirmed.
    models().setDetail(MeshDetail::Full);
    EXPECT_FALSE(models().get("tree")->indices.empty());
}

TEST(ModelLibrary, CachesByNameAndReportsABrokenModelOnce) {
    World w;
    w.log().setQuiet(true);
    const MeshData* tree = models().get("tree");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(models().get("tree"), tree);
    EXPECT_NE(models().get("#box"), nullptr);

    std::string error;
    // Each of the three calls returns null, but the log gains a single line.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(models().get("no_such_model", &w.log(), &error), nullptr);
    EXPECT_NE(error.find("models/no_such_model.json: cannot be read"), std::string::npos) << error;
    EXPECT_EQ(w.log().lines().size(), 1u);
    // A name that climbs out of the models folder gives null, and so does a built-in shape that
    // does not exist.
    EXPECT_EQ(models().get("../secrets"), nullptr);
    EXPECT_EQ(models().get("#torus"), nullptr);
}

TEST(ModelLibrary, AModelThatIncludesItselfFailsInsteadOfLooping) {
    setAssetsRoot(std::filesystem::path(TF_FIXTURES) / "render");
    std::string error;
    const MeshData* m = models().get("loop_a", nullptr, &error);
    // The root is put back before the checks, as later tests load the shipped models through it.
    setAssetsRoot({});
    EXPECT_EQ(m, nullptr);
    EXPECT_NE(error.find("models/loop_a.json: /parts/1/model:"), std::string::npos) << error;
    EXPECT_NE(error.find("\"loop_a\" includes itself"), std::string::npos) << error;
}

// A window hands a model's arrays back once uploaded; the library reads them again on asking,
// and a model that includes a released one still gets the whole part.
TEST(ModelLibrary, ReleasedArraysAreReadAgainTheSameAndStillServeIncludes) {
    // lib has its arrays released while fresh keeps them and supplies the expected island.
    ModelLibrary fresh, lib;
    const MeshData* wholeFresh = fresh.get("isle_cay");
    ASSERT_NE(wholeFresh, nullptr);
    const MeshData expectedWhole = *wholeFresh;

    for (const char* name : {"coast_palm", "#box"}) {
        const MeshData* m = lib.get(name);
        ASSERT_NE(m, nullptr) << name;
        // m points at the mesh that is about to be emptied, so the comparison needs its own copy.
        const MeshData copy = *m;
        ASSERT_TRUE(lib.releaseArrays(m)) << name;
        EXPECT_FALSE(lib.releaseArrays(m)) << name << ": already released";
        // The address has to survive the release, as holders of the pointer go on using it.
        EXPECT_EQ(lib.get(name), m) << name << ": the same mesh, handed out again";
        EXPECT_TRUE(m->released);
        // empty() cannot go by the positions alone, since those are gone while the mesh still
        // counts as drawable.
        EXPECT_FALSE(m->empty()) << name << ": still drawn";
        EXPECT_TRUE(m->positions.empty() && m->indices.empty() && m->colors.empty());
        EXPECT_EQ(m->bounds.min, copy.bounds.min);
        EXPECT_EQ(m->bounds.max, copy.bounds.max);

        MeshData again;
        // The arrays go into the caller's mesh; the library's own stays released, which the island
        // below relies on.
        ASSERT_TRUE(lib.readArrays(m, again)) << name;
        EXPECT_EQ(again.positions, copy.positions) << name;
        EXPECT_EQ(again.normals, copy.normals) << name;
        EXPECT_EQ(again.colors, copy.colors) << name;
        EXPECT_EQ(again.uvs, copy.uvs) << name;
        EXPECT_EQ(again.indices, copy.indices) << name;
    }

    // coast_palm is released: the island that includes it is built with every palm vertex.
    const MeshData* whole = lib.get("isle_cay");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->positions, expectedWhole.positions);
    EXPECT_EQ(whole->indices, expectedWhole.indices);

    // A mesh made in code has nowhere to be read from again: it keeps its arrays.
    lib.add("made", expectedWhole);
    const MeshData* made = lib.get("made");
    EXPECT_FALSE(lib.releaseArrays(made));
    EXPECT_EQ(made->positions.size(), expectedWhole.positions.size());
    MeshData none;
    EXPECT_FALSE(lib.readArrays(made, none));
}

}  // namespace
}  // namespace tf
