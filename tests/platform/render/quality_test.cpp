/*
 * Checks the quality presets: the shipped file against the built-in list, the clamping of levels,
 * and the errors for broken files. A Quality made with a world reads the shipped presets and
 * reports to that world's log, while one made without a world serves the tests that need no file.
 * A failed parse() must leave both level and presets as they were.
 */
#include "platform/render/quality.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/data/assets.h"

namespace tf {
namespace {

// Compares field by field, so a field added to QualityPreset has to be added here or differences
// in it go unnoticed.
bool samePreset(const QualityPreset& a, const QualityPreset& b) {
    return a.name == b.name && a.renderScale == b.renderScale &&
           a.multisampling == b.multisampling && a.shadows == b.shadows &&
           a.shadowDistance == b.shadowDistance && a.particleDensity == b.particleDensity &&
           a.textureFiltering == b.textureFiltering && a.fog == b.fog;
}

TEST(Quality, TheShippedPresetsAreTheBuiltInOnes) {
    World w;
    Quality q(w);
    // front() runs only when the check fails, and then the log has a line to show.
    EXPECT_TRUE(w.log().lines().empty()) << w.log().lines().front();
    ASSERT_GE(q.count(), Quality::kMinimumPresets);
    const auto builtIn = Quality::builtInPresets();
    ASSERT_EQ(q.presets().size(), builtIn.size());
    for (size_t i = 0; i < builtIn.size(); ++i)
        EXPECT_TRUE(samePreset(q.presets()[i], builtIn[i])) << "preset " << i;
    EXPECT_EQ(q.level(), 8);
}

TEST(Quality, LevelsAreClampedAndChangesCounted) {
    Quality q;
    const uint64_t v = q.version();
    q.setLevel(6);
    EXPECT_EQ(q.level(), 6);
    EXPECT_EQ(q.preset().name, q.preset(6).name);
    EXPECT_GT(q.version(), v);
    q.setLevel(-3);
    EXPECT_EQ(q.level(), 0);
    // Out-of-range levels go to the nearest end: -3 to 0 and 99 to the last preset.
    q.setLevel(99);
    EXPECT_EQ(q.level(), q.count() - 1);
    EXPECT_EQ(q.preset(99).name, q.preset(q.count() - 1).name);
}

TEST(Quality, BrokenFilesKeepThePresetsAndSayWhere) {
    // Fills up to nine presets with empty ones, so the count check passes and only the first
    // preset can be at fault.
    auto nine = [](const std::string& first) {
        std::string s = "{\"presets\": [" + first;
        for (int i = 1; i < 9; ++i) s += ", {}";
        return s + "]}";
    };
    struct Case {
        std::string text;
        const char* message;
    };
    for (const auto& c : {
             Case{"[]", "q.json: /: not a valid JSON object"},
             Case{R"({"presets": [{}, {}]})", "q.json: /presets: needs at least 9 presets"},
             Case{nine(R"({"shadows": "soft"})"),
                  "q.json: /presets/0/shadows: must be one of \"none\", \"blob\", \"real\""},
             Case{nine(R"({"multisampling": 3})"),
                  "q.json: /presets/0/multisampling: must be 0, 2, 4 or 8 samples"},
             Case{nine(R"({"renderScale": 2})"),
                  "q.json: /presets/0/renderScale: must lie between 0.25 and 1"},
             Case{nine(R"({"bloom": true})"), "q.json: /presets/0/bloom: unknown preset setting"},
             Case{R"({"default": 9, "presets": [{}, {}, {}, {}, {}, {}, {}, {}, {}]})",
                  "q.json: /default: must be the index of a preset"},
         }) {
        Quality q;
        // Level 7 differs from the default 8, so a failed parse that reset the level would show.
        q.setLevel(7);
        std::string error;
        EXPECT_FALSE(q.parse(c.text, "q.json", error)) << c.text;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        EXPECT_EQ(q.level(), 7);
        EXPECT_TRUE(samePreset(q.preset(), Quality::builtInPresets()[7]));
    }
}

}  // namespace
}  // namespace tf
