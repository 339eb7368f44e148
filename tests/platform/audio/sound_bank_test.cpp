#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/sound_bank.h"
#include "platform/core/clock.h"
#include "platform/core/event_log.h"
#include "platform/core/log.h"

using namespace tf;
namespace fs = std::filesystem;

namespace {

// An asset folder of its own, with the files a test writes into it.
class SoundFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("tf_sounds_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "sounds");
        fs::create_directories(root / "music");
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& file, const std::string& text) {
        std::ofstream(root / file) << text;
    }
    fs::path root;
};

}  // namespace

TEST_F(SoundFiles, BrokenFileGivesOneMessageWithFileAndPlace) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    for (
        auto c : {
            Case{"sounds/a.json", R"({"wave": "sine", )", "sounds/a.json: /: malformed JSON"},
            Case{"sounds/a.json", R"({"wave": "sqare", "duration": 1})",
                 "sounds/a.json: /wave: unknown waveform \"sqare\""},
            Case{"sounds/a.json", R"({"parts": [{"duration": 1, "volme": 1}]})",
                 "sounds/a.json: /parts/0/volme: unknown key"},
            Case{"sounds/a.json", R"({"parts": [{"duration": 1, "envelope": {"sustain": 2}}]})",
                 "sounds/a.json: /parts/0/envelope/sustain: out of range: 2"},
            Case{"sounds/a.json", R"({"parts": [{"duration": "long"}]})",
                 "sounds/a.json: /parts/0/duration: expected a number"},
            Case{"sounds/a.json", R"({"wave": "sine"})",
                 "sounds/a.json: /duration: the sound has no length"},
            Case{"music/a.json",
                 R"({"instruments": {"i": {}}, "tracks": [{"instrument": "j", "notes": "C4"}]})",
                 "music/a.json: /tracks/0/instrument: no instrument named \"j\""},
            Case{
                "music/a.json",
                R"({"instruments": {"i": {}}, "tracks": [{"instrument": "i", "notes": "C4 Q9:2"}]})",
                "music/a.json: /tracks/0/notes: note 1 \"Q9:2\" is not a pitch"},
            Case{"music/a.json",
                 R"({"instruments": {"i": {}}, "tracks": [{"instrument": "i", "notes": "C4:0"}]})",
                 "music/a.json: /tracks/0/notes: note 0 \"C4:0\": the length after ':'"},
        }) {
        fs::remove(root / "sounds/a.json");
        fs::remove(root / "music/a.json");
        write(c.file, c.text);
        SoundBank bank(root.string());
        std::string error;
        EXPECT_FALSE(bank.load("a", error)) << c.text;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST_F(SoundFiles, MissingOrBrokenSoundIsLoggedOnceAndPlaysAsNothing) {
    write("sounds/bad.json", "{");
    Clock clock;
    EventLog events(clock);
    Log log(events);
    log.setQuiet(true);
    SoundBank bank(root.string());
    bank.setLog(&log);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(bank.get("bad"));
        EXPECT_FALSE(bank.get("nothing_here"));
        EXPECT_FALSE(bank.get("../escape"));
    }
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_NE(log.lines()[1].find("no file sounds/nothing_here.json or music/nothing_here.json"),
              std::string::npos);
    EXPECT_NE(log.lines()[2].find("not a sound name"), std::string::npos);
}

TEST_F(SoundFiles, SoundsAreRenderedOnceAndShared) {
    write("sounds/beep.json", R"({"frequency": 880, "duration": 0.1})");
    SoundBank a(root.string()), b(root.string());
    auto first = a.get("beep");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "beep");
    EXPECT_EQ(a.get("beep"), first);
    EXPECT_EQ(b.get("beep"), first);  // another world's bank: same render
}
