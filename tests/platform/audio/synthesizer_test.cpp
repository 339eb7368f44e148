/*
 * Feeds patches and music patterns through the synthesizer and judges the samples that come out by
 * length, level and pitch. Small JSON texts are parsed and rendered in place, while shipped sounds
 * and themes are loaded by name through a SoundBank. Loudness checks share one helper that reduces
 * 16-bit samples to an average and a peak. The SoundSynth tests cover single sounds; the
 * SoundMusic tests cover note names, step timing and looping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/audio/music_pattern.h"
#include "platform/audio/sound_bank.h"
#include "platform/audio/synth_patch.h"
#include "platform/audio/synthesizer.h"

using namespace tf;

namespace {

// The two levels use different units: rms is a fraction of full scale (0 to about 1), while peak
// stays in raw sample units up to 32768.
struct Levels {
    double rms = 0;
    int peak = 0;
};

// Squares are summed in double, so long themes neither overflow nor lose quiet samples. The sample
// is widened to int before abs, so -32768 gives a peak of 32768. An empty sound gives 0 instead of
// dividing by zero.
Levels levels(const Pcm& pcm) {
    Levels l;
    double sum = 0;
    for (int16_t s : pcm.samples) {
        sum += double(s) * s;
        l.peak = std::max(l.peak, std::abs(int(s)));
    }
    l.rms = pcm.samples.empty() ? 0 : std::sqrt(sum / double(pcm.samples.size())) / 32767.0;
    return l;
}

SynthPatch patchFrom(const char* text) {
    SynthPatch p;
    std::string error;
    // EXPECT rather than ASSERT, because the ASSERT macros can only be used in functions returning
    // void. After a failed read the test is marked failed but goes on with whatever p holds.
    EXPECT_TRUE(readSynthPatch(nlohmann::json::parse(text), "test.json", p, error)) << error;
    return p;
}

}  // namespace

// Every sound the game ships renders to its written length, is audible, and never reaches full
// scale (a clipped sound crackles on phone speakers).
TEST(SoundSynth, ShippedSoundsHaveTheirLengthAndAreAudibleWithoutClipping) {
    SoundBank bank;
    for (const char* name : {"shot", "missile", "explosion", "explosion_big", "hit", "click",
                             "tick", "chime", "pickup_star", "pickup_life", "pickup_speed",
                             "bomb_drop", "bomb_blast", "locked", "purchase"}) {
        std::string error;
        auto pcm = bank.load(name, error);
        ASSERT_TRUE(pcm) << error;
        // The same JSON is read a second time, straight from the asset folder, so the loaded sound
        // can be compared with the length its patch states.
        std::ifstream in(bank.assetRoot() + "/sounds/" + name + ".json");
        SynthPatch patch;
        ASSERT_TRUE(readSynthPatch(nlohmann::json::parse(in), name, patch, error)) << error;
        // Rounding to whole samples may shift the length by one sample; the extra 1e-6 absorbs
        // float error.
        EXPECT_NEAR(pcm->seconds(), patch.length(), 1.0 / Pcm::kSampleRate + 1e-6) << name;
        const Levels l = levels(*pcm);
        EXPECT_GT(l.rms, 0.01) << name;
        EXPECT_LT(l.peak, 32767 * 0.98) << name;
    }
}

TEST(SoundSynth, LengthComesFromTheSoundOrItsLastPart) {
    struct Case {
        const char* text;
        size_t samples;
    };
    // Counts are seconds times 44100: 0.25 s gives 11025. In the second case the later part ends
    // at 0.4 + 0.1 = 0.5 s, which gives 22050, so silence between parts counts too.
    for (auto c : {
             Case{R"({"wave": "sine", "frequency": 440, "duration": 0.25})", 11025},
             Case{R"({"parts": [{"wave": "noise", "duration": 0.1},
                                {"frequency": 300, "start": 0.4, "duration": 0.1}]})",
                  22050},
             // The sound's duration cuts a longer part short.
             Case{R"({"duration": 0.1, "parts": [{"frequency": 300, "duration": 1}]})", 4410},
         }) {
        EXPECT_EQ(renderPatch(patchFrom(c.text)).size(), c.samples) << c.text;
    }
}

TEST(SoundSynth, LoudLayersAreScaledDownNotClipped) {
    const SynthPatch p = patchFrom(R"({"volume": 4, "parts": [
        {"wave": "square", "frequency": 200, "volume": 4, "duration": 0.2},
        {"wave": "square", "frequency": 200, "volume": 4, "duration": 0.2}]})");
    const Pcm pcm = toPcm("loud", renderPatch(p));
    const Levels l = levels(pcm);
    // 32767 * 0.97 is about 31783.99, which int cuts to 31783; the added 1 allows a peak rounded
    // up to 31784.
    EXPECT_LE(l.peak, int(32767 * 0.97f) + 1);
    EXPECT_GT(l.rms, 0.5);  // still loud: the shape was kept, only the level came down
}

TEST(SoundSynth, PitchSweepEndsAtItsTargetFrequency) {
    // Counting zero crossings over the last 50 ms of a sine swept 2000 -> 200 Hz.
    const SynthPatch p = patchFrom(R"({"wave": "sine", "frequency": 2000, "frequencyEnd": 200,
        "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}, "duration": 1})");
    const std::vector<float> s = renderPatch(p);
    // Counts sign changes between neighbouring samples in [from, to), with zero taken as positive.
    // A sine changes sign twice per cycle, so n crossings in 50 ms mean n / 2 / 0.05 = n * 10 Hz;
    // 189 crossings read as 1890 Hz.
    auto crossings = [&](size_t from, size_t to) {
        int n = 0;
        for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
        return n;
    };
    const size_t w = Pcm::kSampleRate / 20;
    // Exponential: 1890 Hz on average over the first 50 ms, 214 Hz over the last.
    EXPECT_NEAR(crossings(0, w) * 10.0, 1890, 60);
    // This window stops 200 samples, about 4.5 ms, before the end, where the sweep is still
    // slightly above 200 Hz. The tolerance of 20 Hz equals two crossings.
    EXPECT_NEAR(crossings(s.size() - w - 200, s.size() - 200) * 10.0, 214, 20);
}

TEST(SoundMusic, NoteNamesGiveEqualTemperedPitches) {
    struct Case {
        const char* name;
        float hz;
    };
    // A0 lies four octaves below A4, so 440 / 16 = 27.5. A wrong letter, a missing octave or an
    // extra digit must give 0 rather than a guessed pitch.
    for (auto c : {Case{"A4", 440}, Case{"C4", 261.63f}, Case{"F#3", 185.0f}, Case{"Bb5", 932.33f},
                   Case{"A0", 27.5f}, Case{"H4", 0}, Case{"C", 0}, Case{"C44", 0}, Case{"x", 0}})
        EXPECT_NEAR(noteFrequency(c.name), c.hz, 0.01f) << c.name;
}

TEST(SoundMusic, PieceLastsItsStepsAndALoopFoldsItsTail) {
    // LOOP is a placeholder and not valid JSON; it must be replaced by true or false before
    // parsing. The notes take 1 + 1 + 2 = 4 steps, and two repeats make 8. At 120 beats a minute
    // and 2 steps a beat, a step lasts 0.25 s.
    const char* text = R"({"tempo": 120, "stepsPerBeat": 2, "loop": LOOP,
        "instruments": {"i": {"wave": "triangle", "envelope": {"release": 0.5}}},
        "tracks": [{"instrument": "i", "notes": "C4 . E4:2", "repeat": 2}]})";
    for (bool loop : {true, false}) {
        std::string t = text;
        t.replace(t.find("LOOP"), 4, loop ? "true" : "false");
        MusicPattern m;
        std::string error;
        ASSERT_TRUE(readMusicPattern(nlohmann::json::parse(t), "m.json", m, error)) << error;
        ASSERT_EQ(m.steps(), 8);
        EXPECT_FLOAT_EQ(m.seconds(), 2.0f);  // 8 steps of a quarter second
        const std::vector<float> mix = renderMusic(m);
        if (loop) {
            // ASSERT, because the reads at 100 to 300 below need the samples to exist. The loop
            // stays at exactly 2 s, with no room added for the release.
            ASSERT_EQ(mix.size(), size_t(2 * Pcm::kSampleRate));
            // The last note's release sounds again under the very start of the loop.
            EXPECT_GT(std::abs(mix[100]) + std::abs(mix[200]) + std::abs(mix[300]), 0.0f);
        } else {
            // Without a loop the 0.5 s release runs on past the 2 s of steps.
            EXPECT_EQ(mix.size(), size_t(2.5 * Pcm::kSampleRate));
        }
    }
}

TEST(SoundMusic, ShippedThemesRenderAsLoops) {
    SoundBank bank;
    std::vector<std::string> names;
    // Directory order is unspecified, so the required themes are searched for by name and every
    // theme found is then rendered.
    for (const auto& f : std::filesystem::directory_iterator(bank.assetRoot() + "/music"))
        names.push_back(f.path().stem().string());
    for (const char* needed : {"level_theme", "menu_theme"})
        EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
    for (const std::string& name : names) {
        std::string error;
        auto pcm = bank.load(name, error);
        ASSERT_TRUE(pcm) << error;
        EXPECT_GT(pcm->seconds(), 8.0f) << name;
        const Levels l = levels(*pcm);
        EXPECT_GT(l.rms, 0.03) << name;
        EXPECT_LT(l.peak, 32767 * 0.98) << name;
    }
}
