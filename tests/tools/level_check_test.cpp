/*
 * Tests the level checker at two scales: single scene files through checkLevel, and the full list
 * of 15 levels through gameLevels and wholeGameTable. The shipped scenes are found through the
 * current assets root, while the failing cases are built in folders under the system's temporary
 * directory. Expectations on messages look for fragments of the text, so the wording around them
 * may change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "level_check/level_report.h"
#include "level_check/whole_game.h"
#include "platform/data/assets.h"

// Every level scene shipped with the game keeps the scene rules.
TEST(LevelCheck, EveryLevelKeepsTheSceneRules) {
    int levels = 0;
    for (int index = 1; index <= 15; ++index) {
        const std::string file = tf::scenePath(index);
        // A level without a scene is passed over; only finding none at all skips the test.
        if (file.empty()) continue;
        ++levels;
        const tf::LevelReport r = tf::checkLevel(file, index);
        EXPECT_TRUE(r.ok()) << r.summary();
        EXPECT_GT(r.playSeconds, 0) << r.summary();
        EXPECT_GT(r.enemies, 0) << r.summary();
    }
    if (levels == 0) GTEST_SKIP() << "no level scenes yet";
}

TEST(LevelCheck, ReportsABrokenScene) {
    const auto dir = std::filesystem::temp_directory_path() / "tf_level_check";
    std::filesystem::create_directories(dir);
    const auto file = dir / "07_broken.json";
    {
        std::ofstream out(file);
        // The single object lists no components, so the summary has to name both GamePlay and
        // GameCamera.
        out << R"({"name": "Broken", "objects": [{"name": "Nothing"}]})";
    }
    const tf::LevelReport r = tf::checkLevel(file.string(), 7);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.summary().find("GamePlay"), std::string::npos) << r.summary();
    EXPECT_NE(r.summary().find("GameCamera"), std::string::npos) << r.summary();
}

// The whole-game check reads the assets folder as committed: a level with no scene, or with
// two files claiming it, fails the game in its line of the table, and the rest keep theirs.
TEST(LevelCheck, TheWholeGameNamesMissingAndDoubledLevels) {
    const auto root = std::filesystem::temp_directory_path() / "tf_whole_game";
    // A scene left by an earlier run could add a claim on a level and change the counts expected
    // below.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "scenes");
    for (const char* name : {"01_first.json", "03_third.json", "03_again.json"})
        std::ofstream(root / "scenes" / name) << "{}";
    const auto before = tf::assetsRoot();
    tf::setAssetsRoot(root);
    const std::vector<tf::GameLevel> levels = tf::gameLevels();
    // Restored before the first assertion, because a failing ASSERT_EQ returns at once and would
    // leave later tests reading this folder.
    tf::setAssetsRoot(before);

    // Entries start at level 1, so levels[1] is the missing 02 and levels[2] the doubled 03.
    ASSERT_EQ(levels.size(), 15u);
    EXPECT_TRUE(levels[0].problem.empty());
    EXPECT_EQ(std::filesystem::path(levels[0].file).filename(), "01_first.json");
    EXPECT_NE(levels[1].problem.find("no scene 02_"), std::string::npos) << levels[1].problem;
    EXPECT_NE(levels[2].problem.find("2 files claim scene 03_"), std::string::npos)
        << levels[2].problem;
    EXPECT_TRUE(levels[2].file.empty());

    std::vector<tf::GameLevelResult> results;
    // No scene is checked here: each result is filled in as not passed, so even level 1, which has
    // its file, counts among the 15 broken.
    for (const auto& level : levels) results.push_back({level, {}, {}, false});
    const std::string table = tf::wholeGameTable(results);
    EXPECT_NE(table.find("FAIL  no scene 15_"), std::string::npos) << table;
    EXPECT_NE(table.find("15 of 15 levels break their rules"), std::string::npos) << table;
}
