#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/sound_bank.h"
#include "platform/core/clock.h"
#include "platform/core/event_log.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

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

// A bank that only measures knows each sound's length exactly as a render would make it, for
// every sound and piece the game ships (tails of a piece that does not loop included).
TEST(SoundMeasure, EveryShippedSoundMeasuresAsLongAsItsRender) {
    SoundBank measured(TF_SOURCE_DIR "/assets"), rendered(TF_SOURCE_DIR "/assets");
    measured.setRenders(false);
    int seen = 0;
    for (const char* folder : {"sounds", "music"})
        for (const auto& entry :
             fs::directory_iterator(fs::path(TF_SOURCE_DIR "/assets") / folder)) {
            const std::string name = entry.path().stem().string();
            std::string error;
            auto m = measured.load(name, error);
            auto r = rendered.load(name, error);
            ASSERT_TRUE(m && r) << name << ": " << error;
            EXPECT_TRUE(m->samples.empty()) << name;
            EXPECT_EQ(m->frames, r->samples.size()) << name;
            EXPECT_TRUE(r->rendered()) << name;
            ++seen;
        }
    EXPECT_GT(seen, 10);
}

TEST_F(SoundFiles, MeasuredLengthsCoverTailsAndBreakLikeRenders) {
    // A piece that plays once keeps the release of its last note; a loop folds it away.
    const char* piece =
        R"({"tempo": 120, "stepsPerBeat": 1, "loop": %s, "instruments": {"i": {"envelope":
           {"release": 0.5}}}, "tracks": [{"instrument": "i", "notes": "C4 . . D4"}]})";
    for (const char* loop : {"true", "false"}) {
        char text[400];
        std::snprintf(text, sizeof text, piece, loop);
        write("music/p.json", text);
        SoundBank measured(root.string()), rendered(root.string());
        measured.setRenders(false);
        std::string error;
        auto m = measured.load("p", error), r = rendered.load("p", error);
        ASSERT_TRUE(m && r) << error;
        EXPECT_EQ(m->frames, r->samples.size()) << loop;
        EXPECT_EQ(m->frames > size_t(2 * Pcm::kSampleRate), std::string(loop) == "false");
    }
    // Measuring checks the file as rendering does.
    write("sounds/bad.json", R"({"wave": "sqare", "duration": 1})");
    SoundBank measured(root.string());
    measured.setRenders(false);
    std::string error;
    EXPECT_FALSE(measured.load("bad", error));
    EXPECT_NE(error.find("unknown waveform"), std::string::npos) << error;
}

TEST_F(SoundFiles, SwitchingToRenderingRendersWhatWasMeasured) {
    write("sounds/beep.json", R"({"frequency": 660, "duration": 0.2})");
    SoundBank bank(root.string());
    bank.setRenders(false);
    auto measured = bank.get("beep");
    ASSERT_TRUE(measured);
    EXPECT_FALSE(measured->rendered());
    bank.setRenders(true);
    auto rendered = bank.get("beep");
    ASSERT_TRUE(rendered);
    EXPECT_TRUE(rendered->rendered());
    EXPECT_EQ(rendered->frames, measured->frames);
    EXPECT_EQ(rendered->samples.size(), size_t(0.2 * Pcm::kSampleRate + 0.5));
}

// Renders kept on disk come back sample for sample; a damaged or foreign file is a miss and is
// written anew.
TEST_F(SoundFiles, DiskCacheKeepsRendersAndRefusesDamagedFiles) {
    write("sounds/boom.json", R"({"wave": "noise", "lowPass": 900, "duration": 0.3})");
    const SoundCache disk(root / "cache");
    std::string error;
    const std::string text = R"({"wave": "noise", "lowPass": 900, "duration": 0.3})";
    auto first = SoundBank::make("boom", text, "sounds/boom.json", false, true, disk, error);
    ASSERT_TRUE(first) << error;
    const std::string key = "s:boom\n" + text;
    const fs::path file = disk.fileOf(key);
    ASSERT_TRUE(fs::exists(file));
    auto kept = disk.find(key);
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, first->samples);
    EXPECT_FALSE(disk.find("s:boom\n{}"));  // another key

    const auto bytes = fs::file_size(file);
    auto damage = [&](auto change) {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        change(f);
    };
    damage([&](std::fstream& f) {  // one sample changed
        f.seekp(std::streamoff(bytes - 3));
        f.put('\x55');
    });
    EXPECT_FALSE(disk.find(key));
    fs::resize_file(file, bytes - 10);  // cut short
    EXPECT_FALSE(disk.find(key));
    std::ofstream(file, std::ios::trunc) << "not a sound";
    EXPECT_FALSE(disk.find(key));
    // A bank meeting a damaged file renders and puts a good one in its place.
    const std::string other = R"({"wave": "noise", "lowPass": 700, "duration": 0.3})";
    write("sounds/thud.json", other);
    const std::string otherKey = "s:thud\n" + other;
    fs::create_directories(disk.folder());
    std::ofstream(disk.fileOf(otherKey)) << "damaged";
    SoundBank bank(root.string());
    bank.setDiskCache(disk);
    auto thud = bank.get("thud");
    ASSERT_TRUE(thud);
    auto back = disk.find(otherKey);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, thud->samples);
}

namespace {

// A device that plays samples, as a window's does; otherwise the null device.
class PlayingDevice : public NullAudioDevice {
  public:
    bool needsSamples() const override { return true; }
};

}  // namespace

// Headless runs synthesise nothing: the null device keeps time by lengths. A host that
// installs a playing device gets every sound of the scene rendered at that moment.
TEST_F(SoundFiles, TheNullDeviceGetsMeasuresAndAPlayingDeviceRenders) {
    // A sound of this test's own: renders are shared by content across the process.
    write("sounds/tone.json", R"({"frequency": 523, "duration": 0.06, "volume": 0.31})");
    World w;
    w.log().setQuiet(true);
    Audio& audio = w.addSystem<Audio>(w);
    audio.bank().setAssetRoot(root.string());
    audio.bank().setDiskCache(SoundCache());
    auto tone = audio.bank().get("tone");
    ASSERT_TRUE(tone);
    EXPECT_FALSE(tone->rendered());
    EXPECT_NEAR(tone->seconds(), 0.06, 1e-3);
    audio.setDevice(std::make_unique<PlayingDevice>());
    EXPECT_TRUE(audio.bank().get("tone")->rendered());
    audio.setDevice(nullptr);  // back to the null device: what is rendered stays
    EXPECT_TRUE(audio.bank().get("tone")->rendered());
}
