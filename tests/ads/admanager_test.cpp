// The advertising manager against the scripted service: what it asks for and shows at the
// pause and in the results, its reloads in game time, its log lines, and the one manager kept
// across scene loads.
#include "ads/admanager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "platform/ads/ads.h"
#include "platform/ads/scripted_ad_service.h"
#include "platform/audio/sound_source.h"
#include "platform/core/world.h"
#include "platform/data/scene_loader.h"
#include "support/fields.h"
#include "support/game_world.h"

namespace tf {
namespace {

using Call = ScriptedAdService::Call;
using Shown = ScriptedAdService::Shown;

struct AdManagerTest : ::testing::Test {
    World world;
    ScriptedAdService* ads = nullptr;

    void SetUp() override {
        test::prepareGameWorld(world);
        auto service = std::make_unique<ScriptedAdService>();
        ads = service.get();
        world.system<Ads>()->setService(std::move(service));
        world.setSceneLoader([](World& w, int index, std::string& error) {
            return loadScene(w, TF_FIXTURES "/ads_manager.json", index, error);
        });
    }
    // Scene 0 loaded and its first frame run: the manager has made its requests.
    Admanager& begin() {
        std::string error;
        EXPECT_TRUE(world.loadSceneNow(0, error)) << error;
        frame();
        EXPECT_TRUE(Admanager::instance);
        return *Admanager::instance;
    }
    void frame(float dt = HeadlessHost::kFrameTime) { world.frame(dt); }
    void advance(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) frame(0.05f);
    }
    const std::vector<std::string>& lines() { return world.log().lines(); }
    int requests(const char* kind) {
        int n = 0;
        for (const auto& e : world.events().recorded("advert requested")) n += e["kind"] == kind;
        return n;
    }
};

TEST_F(AdManagerTest, BeforeTheFirstFrameRequestsBothAdvertsAndListensToTheVideo) {
    Admanager& m = begin();
    EXPECT_EQ(ads->calls(), (std::vector<Call>{{"createInterstitial", m.interstitialUnit()},
                                               {"loadInterstitial", m.interstitialUnit()},
                                               {"loadRewarded", m.rewardedUnit()}}));
    // Three distinct units from the build, none of them empty.
    EXPECT_FALSE(m.interstitialUnit().empty());
    EXPECT_NE(m.interstitialUnit(), m.rewardedUnit());
    EXPECT_NE(m.bannerUnit(), m.rewardedUnit());
    ASSERT_NE(m.video(), nullptr);
    EXPECT_EQ(m.video(), world.system<Ads>()->service().rewardedVideo().get());
    for (size_t n : {m.video()->loaded.subscriberCount(), m.video()->failedToLoad.subscriberCount(),
                     m.video()->rewarded.subscriberCount(), m.video()->closed.subscriberCount()})
        EXPECT_EQ(n, 1u);
    EXPECT_EQ(requests("interstitial"), 1);
    EXPECT_EQ(requests("rewarded"), 1);
    EXPECT_EQ(
        test::registeredFields(m),
        (std::vector<std::string>{"priv bannerID", "priv fullScreenAdID", "priv rewardedAdID"}));
}

TEST_F(AdManagerTest, APauseBeforeAnyInterstitialLoadedShowsNothingAndRequestsANewOne) {
    Admanager& m = begin();
    ads->clearCalls();
    world.clock().setTimeScale(0);  // the pause button freezes the level first
    m.ShowInterstitialAd();
    EXPECT_TRUE(ads->shown().empty());
    EXPECT_EQ(ads->calls(), (std::vector<Call>{{"createInterstitial", m.interstitialUnit()},
                                               {"loadInterstitial", m.interstitialUnit()}}));
    // The new one fills and the next pause shows it.
    EXPECT_EQ(ads->fillInterstitials(), 1);
    frame();
    m.ShowInterstitialAd();
    EXPECT_EQ(ads->shown(), (std::vector<Shown>{{AdKind::Interstitial, m.interstitialUnit()}}));
}

TEST_F(AdManagerTest, AReloadScheduledDuringAPauseWaitsForPlayToResume) {
    Admanager& m = begin();
    ads->fillInterstitials();
    frame();
    world.clock().setTimeScale(0);
    m.ShowInterstitialAd();
    ASSERT_EQ(ads->shown().size(), 1u);
    ads->clearCalls();
    advance(20);  // twenty seconds paused: no game time passes
    EXPECT_EQ(ads->count("createInterstitial"), 0);

    world.clock().setTimeScale(1);
    advance(4.9f);
    EXPECT_EQ(ads->count("createInterstitial"), 0);
    advance(0.2f);
    EXPECT_EQ(ads->calls(), (std::vector<Call>{{"createInterstitial", m.interstitialUnit()},
                                               {"loadInterstitial", m.interstitialUnit()}}));
}

TEST_F(AdManagerTest, AReloadScheduledBeforeASceneLoadStillRunsInTheNextScene) {
    // The pause panel's exit: an advert at the pause, then the next scene 1.5 s later.
    Admanager& m = begin();
    ads->fillInterstitials();
    frame();
    m.ShowInterstitialAd();
    ads->clearCalls();
    advance(1.5f);
    world.loadScene(1);
    advance(3.4f);
    EXPECT_EQ(world.sceneIndex(), 1);
    EXPECT_EQ(ads->count("createInterstitial"), 0);
    advance(0.2f);
    EXPECT_EQ(ads->count("createInterstitial"), 1);
}

TEST_F(AdManagerTest, InTheResultsTheReadyVideoShowsFirstAndTheSecondRequestFallsBack) {
    Admanager& m = begin();
    ads->fillInterstitials();
    ads->fillRewarded();
    frame();
    ads->clearCalls();

    m.ShowRewardedAd();
    EXPECT_EQ(ads->shown(), (std::vector<Shown>{{AdKind::Rewarded, m.rewardedUnit()}}));
    advance(2);
    m.ShowRewardedAd();
    EXPECT_EQ(ads->shown(), (std::vector<Shown>{{AdKind::Rewarded, m.rewardedUnit()},
                                                {AdKind::Interstitial, m.interstitialUnit()}}));
    EXPECT_EQ(lines().back(), "Rewarded ad not loaded");

    // Reloads: the fallback's video retry 3 s after it, the shown video's 5 s after its show,
    // the interstitial 5 s after its show.
    ads->clearCalls();
    advance(2.9f);
    EXPECT_EQ(ads->count("loadRewarded"), 0);
    advance(0.2f);  // 3.1 s after the fallback, 5.1 s after the show: both video reloads
    EXPECT_EQ(ads->count("loadRewarded"), 2);
    EXPECT_EQ(ads->count("loadInterstitial"), 0);
    advance(2);
    EXPECT_EQ(ads->count("loadInterstitial"), 1);
}

TEST_F(AdManagerTest, NeitherAdvertReadyShowsNothingAndAsksForBothAgain) {
    Admanager& m = begin();
    ads->clearCalls();
    m.ShowRewardedAd();
    EXPECT_TRUE(ads->shown().empty());
    EXPECT_EQ(ads->count("createInterstitial"), 1);
    advance(3.1f);
    EXPECT_EQ(ads->count("loadRewarded"), 1);
}

TEST_F(AdManagerTest, TheVideoEventsWriteTheirLinesAndAClosedVideoIsRequestedAgain) {
    Admanager& m = begin();
    struct Case {
        const char* type;
        double amount;
        const char* line;
    };
    for (const Case c : {Case{"coins", 5, "You have been rewarded with  5 coins"},
                         Case{"tip", 1, "You have been rewarded with  1 tip"},
                         Case{"gems", 2.5, "You have been rewarded with  2.5 gems"},
                         Case{"stars", 0, "You have been rewarded with  0 stars"}}) {
        ASSERT_TRUE(ads->fillRewarded());
        frame();
        EXPECT_EQ(lines().back(), "Rewarded Video ad loaded successfully");
        m.ShowRewardedAd();
        ads->clearCalls();
        ASSERT_TRUE(ads->finishRewarded(c.type, c.amount));
        frame();
        const auto& l = lines();
        ASSERT_GE(l.size(), 2u);
        EXPECT_EQ(l[l.size() - 2], c.line);
        EXPECT_EQ(l.back(), "Rewarded video has closed");
        EXPECT_EQ(ads->calls(), (std::vector<Call>{{"loadRewarded", m.rewardedUnit()}}));
    }
    ASSERT_TRUE(ads->failRewarded("timeout"));
    frame();
    EXPECT_EQ(lines().back(), "Failed to load rewarded video ad : timeout");
    // Nothing the manager writes names an ad unit.
    for (const std::string& line : lines()) {
        EXPECT_EQ(line.find(m.rewardedUnit()), std::string::npos) << line;
        EXPECT_EQ(line.find(m.interstitialUnit()), std::string::npos) << line;
    }
}

TEST_F(AdManagerTest, WithAdvertsOffTheVideoFailureIsLoggedAndNothingShows) {
    world.system<Ads>()->setService(nullptr);  // the "none" service
    Admanager& m = begin();
    frame();
    EXPECT_EQ(lines().back(), "Failed to load rewarded video ad : no fill: adverts are off");
    m.ShowRewardedAd();
    m.ShowInterstitialAd();
    advance(6);
    EXPECT_EQ(world.events().recorded("advert shown").size(), 0u);
}

TEST_F(AdManagerTest, OneManagerIsKeptAcrossSceneLoadsAndALaterCopyRemovesOnlyItself) {
    Admanager& m = begin();
    for (int scene : {1, 2, 0}) {
        world.loadScene(scene);
        frame();
        frame();
        EXPECT_EQ(world.sceneIndex(), scene);
        EXPECT_EQ(Admanager::instance.get(), &m);
        EXPECT_EQ(world.findComponents<Admanager>(true).size(), 1u);
        // The scene's own object stays, with everything else it carries.
        std::vector<Object*> named;
        world.forEachObject([&](Object& o) {
            if (o.name() == "Admanager") named.push_back(&o);
        });
        ASSERT_EQ(named.size(), 2u);
        for (Object* o : named) EXPECT_NE(o->getComponent<SoundSource>(), nullptr);
    }
    // The copies made no requests of their own.
    EXPECT_EQ(ads->count("createInterstitial"), 1);
    EXPECT_EQ(ads->count("loadRewarded"), 1);

    // Removing the kept manager leaves no instance behind, and the next first scene makes one.
    // They are told apart by their instance numbers: the new one may live at the old address.
    const int removedId = m.instanceId();
    world.remove(m);
    frame();
    EXPECT_FALSE(Admanager::instance);
    world.loadScene(1);
    frame();
    frame();
    ASSERT_TRUE(Admanager::instance);
    EXPECT_NE(Admanager::instance->instanceId(), removedId);
    // The shared video speaks to the new manager only: the old one's handlers ended with it.
    ASSERT_TRUE(ads->fillRewarded());
    frame();
    EXPECT_EQ(std::count(lines().begin(), lines().end(), "Rewarded Video ad loaded successfully"),
              1);
}

TEST_F(AdManagerTest, ABannerIsRequestedShownAndHidden) {
    Admanager& m = begin();
    m.HideBanner();  // none yet: nothing to hide
    ads->clearCalls();
    m.RequestBanner();
    ASSERT_NE(m.banner(), nullptr);
    EXPECT_EQ(m.banner()->size(), AdSize::standardBanner());
    EXPECT_EQ(m.banner()->position(), AdPosition::Bottom);
    ads->fillBanners();
    frame();
    m.HideBanner();
    EXPECT_FALSE(m.banner()->wantsShown());
    EXPECT_EQ(ads->calls().front(), (Call{"createBanner", m.bannerUnit()}));
    EXPECT_EQ(ads->count("hideBanner"), 1);
    EXPECT_EQ(requests("banner"), 1);
}

}  // namespace
}  // namespace tf
