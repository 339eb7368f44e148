// The level authoring kit (tools/levels/) as the game ships it: built into a scratch copy of the
// assets, it writes exactly the committed files; a level it writes differently is also held to
// the scene rules the level checker knows (markers, bounds, end trigger, enemies tagged and
// layered, every template and model found).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "level_check/level_report.h"
#include "platform/data/assets.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Restores the assets folder the other tests use, whatever this test does.
struct AssetsRootGuard {
    fs::path saved = tf::assetsRoot();
    ~AssetsRootGuard() { tf::setAssetsRoot(saved); }
};

}  // namespace

TEST(LevelKit, WritesTheCommittedAssetsAndAChangedLevelKeepsTheSceneRules) {
    const fs::path source = fs::path(TF_SOURCE_DIR) / "assets";
    // Other checkouts may run this test at the same time: each run has its own folder.
    const fs::path scratch =
        fs::temp_directory_path() / ("tf_level_kit_" + std::to_string(getpid())) / "assets";
    fs::remove_all(scratch.parent_path());
    fs::create_directories(scratch.parent_path());
    fs::copy(source, scratch, fs::copy_options::recursive);

    const std::string cmd = "python3 \"" TF_SOURCE_DIR "/tools/levels/build.py\" --quiet --out \"" +
                            scratch.string() + "\" 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;

    // Same files, same bytes: nothing is edited by hand, nothing stale stays behind.
    int files = 0;
    std::vector<fs::path> changedScenes;
    for (const auto& e : fs::recursive_directory_iterator(scratch)) {
        if (!e.is_regular_file()) continue;
        ++files;
        const fs::path rel = fs::relative(e.path(), scratch);
        ASSERT_TRUE(fs::exists(source / rel)) << rel << " is written by the kit but not committed";
        const bool same = readAll(e.path()) == readAll(source / rel);
        EXPECT_TRUE(same) << rel << " differs from what the kit writes: build again "
                          << "(python3 tools/levels/build.py)";
        if (!same && rel.begin()->string() == "scenes") changedScenes.push_back(rel.filename());
    }
    for (const auto& e : fs::recursive_directory_iterator(source)) {
        if (e.is_regular_file()) {
            EXPECT_TRUE(fs::exists(scratch / fs::relative(e.path(), source)))
                << fs::relative(e.path(), source) << " is committed but the kit removes it";
        }
    }
    EXPECT_GT(files, 0);

    // The committed levels are held to the scene rules by the level checker's own test; a level
    // the kit writes differently is checked here too, so the failure says what the new build
    // would break as well as that it differs.
    AssetsRootGuard guard;
    tf::setAssetsRoot(scratch);
    for (int index = 1; index <= 15; ++index) {
        const std::string file = tf::scenePath(index);
        if (file.empty() || std::find(changedScenes.begin(), changedScenes.end(),
                                      fs::path(file).filename()) == changedScenes.end())
            continue;
        const tf::LevelReport r = tf::checkLevel(file, index);
        EXPECT_TRUE(r.ok()) << r.summary();
        EXPECT_GT(r.enemies, 0) << r.summary();
    }
    fs::remove_all(scratch.parent_path());
}
