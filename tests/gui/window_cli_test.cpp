// The command line's window options, run as a player would run them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// The samples of a WAV file's data chunk as floats, whatever of 16-bit or float it holds.
std::vector<float> wavSamples(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(d[at + size_t(i)]);
        return v;
    };
    std::vector<float> out;
    int bits = 16;
    for (size_t at = 12; at + 8 <= d.size();) {
        const std::string id = d.substr(at, 4);
        const uint32_t size = u32(at + 4);
        if (id == "fmt ") bits = uint8_t(d[at + 22]) | uint8_t(d[at + 23]) << 8;
        if (id == "data") {
            for (size_t i = at + 8; i + bits / 8 <= std::min(d.size(), at + 8 + size);
                 i += bits / 8) {
                if (bits == 32) {
                    const uint32_t raw = u32(i);
                    float f;
                    std::memcpy(&f, &raw, 4);
                    out.push_back(f);
                } else {
                    out.push_back(float(int16_t(uint8_t(d[i]) | uint8_t(d[i + 1]) << 8)) / 32768);
                }
            }
            break;
        }
        at += 8 + size + (size & 1);
    }
    return out;
}

float rms(const std::vector<float>& s) {
    double sq = 0;
    for (float x : s) sq += double(x) * x;
    return s.empty() ? 0 : float(std::sqrt(sq / s.size()));
}

// OpenAL Soft's wave-file output stands in for a speaker: what reaches it is what a player
// hears. The same run's --audio-out holds the mix the game made.
TEST(WindowCommandLine, TheSoundReachesOpenAlAsTheMixTheGameMade) {
    const fs::path dir = fs::temp_directory_path() / "tf_gui_openal";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "alsoft.conf")
        << "[general]\ndrivers = wave\nchannels = mono\n"
        << "frequency = 44100\n[wave]\nfile = " << (dir / "speaker.wav").string() << "\n";
    const CliRun r =
        run("--scene 1 --autopilot --fixed-step --frames 300 --ads none --prefs " +
                (dir / "prefs").string() + " --audio-out " + (dir / "mix.wav").string(),
            "ALSOFT_CONF=" + (dir / "alsoft.conf").string());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output.find("runs silent"), std::string::npos) << r.output;
    const std::vector<float> speaker = wavSamples(dir / "speaker.wav");
    const std::vector<float> mix = wavSamples(dir / "mix.wav");
    ASSERT_GT(speaker.size(), 44100u) << "a second or more reached the output";
    ASSERT_GT(mix.size(), 44100u);
    EXPECT_GT(rms(speaker), 0.02f) << "music and gunfire are heard";
    // The speaker plays the mix: as loud, give or take the start and end of the stream.
    EXPECT_NEAR(20 * std::log10(rms(speaker)), 20 * std::log10(rms(mix)), 3.0);
    float peak = 0;
    for (float x : speaker) peak = std::max(peak, std::fabs(x));
    EXPECT_LE(peak, 0.91f) << "the limiter keeps it under full scale";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tf
