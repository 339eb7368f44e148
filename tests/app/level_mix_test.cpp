// The sound of a level's first seconds, as the mixer makes it for a speaker or --audio-out:
// level 1 with the autopilot, its music and its gunfire. The mix is neither silent nor
// clipped, and no sound starts or stops with a click; the settings switch each part off.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../support/game_world.h"
#include "app/autopilot.h"
#include "hosts/headless/headless_host.h"
#include "platform/audio/audio.h"
#include "platform/audio/mixer.h"
#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "platform/store/store.h"

namespace tf {
namespace {

struct Mix {
    std::vector<int16_t> samples;
    std::vector<Mixer::Edge> edges;
    float rms() const {
        double sq = 0;
        for (int16_t s : samples) sq += double(s) * s;
        return samples.empty() ? 0 : float(std::sqrt(sq / samples.size()) / 32768);
    }
};

Mix playLevel1(float seconds, int sound, int music) {
    World world;
    HeadlessHost host(world, 480, 800);
    test::prepareGameWorld(world);
    world.setStore(std::make_unique<Store>());
    world.store().set("sound", sound);
    world.store().set("music", music);
    Mix mix;
    auto mixer = std::make_unique<Mixer>();
    Mixer& m = *mixer;
    m.keepEdges(true);
    m.setTap([&](std::span<const int16_t> s) {
        mix.samples.insert(mix.samples.end(), s.begin(), s.end());
    });
    world.system<Audio>()->setDevice(std::move(mixer));
    world.setSceneLoader(makeAssetSceneLoader());
    std::string error;
    EXPECT_TRUE(world.loadSceneNow(1, error)) << error;
    Autopilot pilot;
    host.setInputProvider([&](TouchTracker& t) { pilot.update(world, {480, 800}, t); });
    for (int f = 0; f < int(seconds * 60); ++f) host.step();
    mix.edges = m.edges();
    return mix;
}

TEST(LevelMix, TheFirstSecondsAreHeardUnclippedWithoutClicks) {
    const Mix mix = playLevel1(8, 1, 1);
    ASSERT_EQ(mix.samples.size(), size_t(8 * Pcm::kSampleRate));
    EXPECT_GT(mix.rms(), 0.02f) << "music and gunfire are heard";
    int peak = 0;
    for (int16_t s : mix.samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_LT(peak, 32767) << "nothing reaches full scale";
    int starts = 0, stops = 0;
    for (const Mixer::Edge& e : mix.edges) {
        (e.start ? starts : stops) += 1;
        // The step a sound itself makes where it starts or stops.
        EXPECT_LT(e.step, 0.1f) << (e.start ? "start" : "stop") << " at sample " << e.sample;
    }
    EXPECT_GT(starts, 20) << "shots, the music, the click of the start";
    EXPECT_GT(stops, 10);
}

TEST(LevelMix, TheSoundAndMusicSettingsSilenceTheirParts) {
    const float all = playLevel1(4, 1, 1).rms();
    const float effects = playLevel1(4, 1, 0).rms();
    const float music = playLevel1(4, 0, 1).rms();
    EXPECT_GT(effects, 0.01f);
    EXPECT_GT(music, 0.01f);
    EXPECT_LT(effects, all);
    EXPECT_LT(music, all);
    EXPECT_EQ(playLevel1(4, 0, 0).rms(), 0.0f);
}

}  // namespace
}  // namespace tf
