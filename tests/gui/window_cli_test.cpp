// The command line's window options, run as a player would run them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace tf {
namespace {

namespace fs = std::filesystem;

struct CliRun {
    int code;
    std::string output;
};

CliRun run(const std::string& args, const std::string& env = "") {
    // One file per test: ctest may run them side by side.
    const fs::path out =
        fs::temp_directory_path() /
        ("tf_gui_cli_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt");
    const std::string cmd = env + " " + TF_BINARY + " " + args + " > " + out.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(out);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

TEST(WindowCommandLine, ScreenshotOfAFrameIsAPngAndQuits) {
    const fs::path png = fs::temp_directory_path() / "tf_gui_cli_shot.png";
    fs::remove(png);
    const CliRun r = run("--scene-file " + std::string(TF_FIXTURES) +
                         "/gui_pixels.json --screenshot " + png.string() + " --at-frame 4 --stats");
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(png, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    // The stats line names both figures; the run stopped at the screenshot's frame.
    EXPECT_NE(r.output.find("frames 3: cpu ms median"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("frame ms median"), std::string::npos) << r.output;
    fs::remove(png);
}

TEST(WindowCommandLine, NoDisplaySaysHowToRunAndExitsWithFour) {
    const CliRun r = run("--scene-file " + std::string(TF_FIXTURES) + "/gui_pixels.json",
                         "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.code, 4) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("xvfb-run"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace tf
