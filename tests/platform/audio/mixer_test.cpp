// The mixer sums voices with no click where one starts, stops, pauses, resumes, restarts or
// changes volume, and never past full scale. A loud, slow sine makes any click plain: its own
// steps between samples are small, so a step over a tenth of full scale is the mixer's fault.
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace tf {
namespace {

std::shared_ptr<const Pcm> sine(float seconds, float amplitude, float hz = 110) {
    auto p = std::make_shared<Pcm>();
    p->name = "sine";
    const int n = int(seconds * Pcm::kSampleRate);
    for (int i = 0; i < n; ++i)
        p->samples.push_back(int16_t(std::lround(
            32767 * amplitude * std::sin(2 * std::numbers::pi * hz * i / Pcm::kSampleRate))));
    return p;
}

// Runs `frames` frames of 1/60 s, calling `at(frame)` before each, and keeps every sample.
std::vector<int16_t> run(Mixer& m, int frames, const std::function<void(int)>& at) {
    std::vector<int16_t> out;
    m.setTap([&](std::span<const int16_t> s) { out.insert(out.end(), s.begin(), s.end()); });
    for (int f = 0; f < frames; ++f) {
        at(f);
        m.update(1.0f / 60);
    }
    return out;
}

float largestStep(const std::vector<int16_t>& s) {
    int most = 0;
    for (size_t i = 1; i < s.size(); ++i) most = std::max(most, std::abs(s[i] - s[i - 1]));
    return float(most) / 32768.0f;
}

TEST(Mixer, NoClickWhereAVoiceStartsStopsPausesResumesOrChangesVolume) {
    struct Case {
        const char* what;
        std::function<void(Mixer&, int frame, VoiceId& v)> at;
    };
    const auto tone = sine(2, 0.8f);
    const Case cases[] = {
        {"start at full volume, mid-wave",
         [&](Mixer& m, int f, VoiceId& v) {
             if (f == 3) v = m.play(sine(2, 0.8f, 110), 1, false);
         }},
        {"stop mid-sound",
         [&](Mixer& m, int f, VoiceId& v) {
             if (f == 0) v = m.play(tone, 1, false);
             if (f == 20) m.stop(v);
         }},
        {"pause, then resume",
         [&](Mixer& m, int f, VoiceId& v) {
             if (f == 0) v = m.play(tone, 1, true);
             if (f == 20) m.pause(v);
             if (f == 40) m.resume(v);
         }},
        {"resume before the pause's fade is over",
         [&](Mixer& m, int f, VoiceId& v) {
             if (f == 0) v = m.play(tone, 1, true);
             if (f == 20) {
                 m.pause(v);
                 m.update(0.002f);  // 88 samples into the fade
                 m.resume(v);
             }
         }},
        {"restart: the old voice cut, a new one started",
         [&](Mixer& m, int f, VoiceId& v) {
             if (f == 0 || f == 25) {
                 m.stop(v);
                 v = m.play(tone, 1, false);
             }
         }},
        {"volume from full to nothing at once, and back",
         [&](Mixer& m, int f, VoiceId& v) {
             if (f == 0) v = m.play(tone, 1, true);
             if (f == 20) m.setVolume(v, 0);
             if (f == 30) m.setVolume(v, 1);
         }},
        {"master volume off and on",
         [&](Mixer& m, int f, VoiceId& v) {
             if (f == 0) v = m.play(tone, 1, true);
             if (f == 20) m.setMasterVolume(0);
             if (f == 30) m.setMasterVolume(1);
         }},
        {"a sound whose last sample is loud plays to its end",
         [&](Mixer& m, int f, VoiceId& v) {
             if (f == 0) v = m.play(sine(0.2f, 0.8f, 150), 1, false);  // ends on a crest
         }},
    };
    for (const Case& c : cases) {
        Mixer m;
        m.keepEdges(true);
        VoiceId v = 0;
        const auto out = run(m, 60, [&](int f) { c.at(m, f, v); });
        EXPECT_LT(largestStep(out), 0.1f) << c.what;
        EXPECT_FALSE(m.edges().empty()) << c.what;
        for (const Mixer::Edge& e : m.edges()) EXPECT_LT(e.step, 0.1f) << c.what;
    }
}

TEST(Mixer, ManyLoudVoicesAreHeldUnderFullScale) {
    Mixer m;
    std::vector<int16_t> out = run(m, 30, [&](int f) {
        if (f < 8) m.play(sine(1, 1.0f, 200 + 30 * f), 1, false);
    });
    int peak = 0;
    for (int16_t s : out) peak = std::max(peak, std::abs(int(s)));
    EXPECT_LE(peak, int(Mixer::kCeiling * 32767) + 1);
    EXPECT_GT(peak, 20000) << "compressed, not silenced";
}

TEST(Mixer, AFrameClockRendersEachFramesSamplesAndVoicesEndWithThem) {
    Mixer m;
    const VoiceId v = m.play(sine(0.1f, 0.5f), 1, false);  // 4410 samples: 6 frames of 735
    std::vector<int16_t> out = run(m, 5, [](int) {});
    EXPECT_EQ(out.size(), 5u * 735);
    EXPECT_TRUE(m.isPlaying(v));
    run(m, 2, [](int) {});
    EXPECT_FALSE(m.isPlaying(v));
    EXPECT_EQ(m.voiceCount(), 0u);

    // A stopped voice reads as finished at once, though its fade still sounds.
    const VoiceId w = m.play(sine(1, 0.5f), 1, true);
    m.stop(w);
    EXPECT_FALSE(m.isPlaying(w));
    // Paused voices hold their place and read as playing and paused.
    const VoiceId p = m.play(sine(1, 0.5f), 1, true);
    m.pause(p);
    run(m, 3, [](int) {});
    EXPECT_TRUE(m.isPlaying(p));
    EXPECT_TRUE(m.isPaused(p));
}

}  // namespace
}  // namespace tf
