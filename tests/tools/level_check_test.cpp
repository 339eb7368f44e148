#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "level_check/level_report.h"
#include "platform/data/assets.h"

// Every level scene shipped with the game keeps the scene rules.
TEST(LevelCheck, EveryLevelKeepsTheSceneRules) {
    int levels = 0;
    for (int index = 1; index <= 15; ++index) {
        const std::string file = tf::scenePath(index);
        if (file.empty()) continue;
        ++levels;
        const tf::LevelReport r = tf::checkLevel(file, index);
        EXPECT_TRUE(r.ok()) << r.summary();
        EXPECT_GT(r.playSeconds, 0) << r.summary();
    }
    if (levels == 0) GTEST_SKIP() << "no level scenes yet";
}

TEST(LevelCheck, ReportsABrokenScene) {
    const auto dir = std::filesystem::temp_directory_path() / "tf_level_check";
    std::filesystem::create_directories(dir);
    const auto file = dir / "07_broken.json";
    {
        std::ofstream out(file);
        out << R"({"name": "Broken", "objects": [{"name": "Nothing"}]})";
    }
    const tf::LevelReport r = tf::checkLevel(file.string(), 7);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.summary().find("GamePlay"), std::string::npos) << r.summary();
    EXPECT_NE(r.summary().find("GameCamera"), std::string::npos) << r.summary();
}
