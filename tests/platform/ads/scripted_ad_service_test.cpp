/*
 * Checks the advert service that tests steer by hand, and the rules that the Ads system keeps with
 * whichever service it runs. A load stays open until the test fills or fails it, or until a mode
 * answers it; the result is queued and reaches the handles and their subscribers in the next
 * frame, which is why the checks step frames before looking. The service also records the calls
 * made on it, and separately the adverts really shown. The later tests cover subscribers that
 * vanish or throw, choosing a service by name, and handles that outlive their service.
 */
#include "platform/ads/scripted_ad_service.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ads/ad_test_support.h"
#include "platform/ads/no_ad_service.h"

namespace tf {
namespace {

using test::AdScene;
using test::VideoListener;
using Call = ScriptedAdService::Call;

// The cast to a reference throws std::bad_cast when the scene runs another service, so a wrong
// setup stops the test here.
ScriptedAdService& scripted(AdScene& s) {
    return dynamic_cast<ScriptedAdService&>(s.ads->service());
}

TEST(AdsScripted, VideoEventsArriveInOrderInTheFrameLoop) {
    AdScene s("scripted");
    auto& ads = scripted(s);
    auto& listener = s.w.createObject("Admanager").addComponent<VideoListener>();
    auto video = ads.rewardedVideo();
    EXPECT_EQ(video, ads.rewardedVideo()) << "one shared video";
    listener.listen(*video);

    video->load(AdRequest{}, "video-unit");
    s.frames(3);
    EXPECT_TRUE(listener.heard.empty()) << "nothing fills until the test says so";

    // A failure first, then a fill: both wait for the frame, then arrive in that order.
    ASSERT_TRUE(ads.failRewarded("timeout"));
    // The failure used up the first load, so a second one is needed before anything can be filled.
    video->load(AdRequest{}, "video-unit");
    ASSERT_TRUE(ads.fillRewarded());
    // Filling only queues the result; the video counts as loaded once the frame has delivered it.
    EXPECT_FALSE(video->isLoaded());
    EXPECT_TRUE(listener.heard.empty());
    s.frames(1);
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"failed: timeout" + s.at(0), "loaded" + s.at(0)}));
    EXPECT_TRUE(video->isLoaded());

    listener.heard.clear();
    video->show();
    EXPECT_FALSE(video->isLoaded()) << "a shown advert is used up";
    // The script plays the viewer's part: it ends the video and names the reward, and both events
    // then wait for the next frame.
    ASSERT_TRUE(ads.finishRewarded("coins", 5));
    s.frames(1);
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"rewarded 5 coins" + s.at(0), "closed" + s.at(0)}));
    EXPECT_EQ(ads.shown(),
              (std::vector<ScriptedAdService::Shown>{{AdKind::Rewarded, "video-unit"}}));
    // One load that timed out and one that was filled.
    EXPECT_EQ(ads.count("loadRewarded"), 2);
}

TEST(AdsScripted, SeesEveryCallAndOnlyRealShows) {
    AdScene s("scripted");
    auto& ads = scripted(s);
    auto ad = ads.createInterstitial("pause-unit");
    ad->show();  // not loaded yet: a call, not a show
    ad->load(AdRequest{});
    EXPECT_EQ(ads.fillInterstitials(), 1);
    // Without this frame the fill would still be waiting, and the next show would be refused like
    // the first.
    s.frames(1);
    ad->show();
    ad->show();  // used up by the first
    auto banner = ads.createBanner("banner-unit");
    // The banner was created from its unit alone, so size and position are the defaults.
    EXPECT_EQ(banner->size(), AdSize::standardBanner());
    EXPECT_EQ(banner->position(), AdPosition::Bottom);
    banner->load(AdRequest{});
    banner->hide();

    // The calls are listed in order, and refused ones count too: show appears three times although
    // a single advert was shown.
    EXPECT_EQ(ads.calls(), (std::vector<Call>{{"createInterstitial", "pause-unit"},
                                              {"showInterstitial", "pause-unit"},
                                              {"loadInterstitial", "pause-unit"},
                                              {"showInterstitial", "pause-unit"},
                                              {"showInterstitial", "pause-unit"},
                                              {"createBanner", "banner-unit"},
                                              {"loadBanner", "banner-unit"},
                                              {"hideBanner", "banner-unit"}}));
    EXPECT_EQ(ads.shown().size(), 1u);
}

TEST(AdsScripted, ModesCompleteLoadsOnTheirOwn) {
    AdScene s("scripted");
    auto& ads = scripted(s);
    auto& listener = s.w.createObject("Admanager").addComponent<VideoListener>();
    listener.listen(*ads.rewardedVideo());
    ads.setMode(ScriptedAdService::Mode::Fail);
    ads.rewardedVideo()->load(AdRequest{}, "v");
    // The failure has to be delivered before the mode changes, so that each mode answers its own
    // load.
    s.frames(1);
    ads.setMode(ScriptedAdService::Mode::Fill);
    auto ad = ads.createInterstitial("i");
    ad->load(AdRequest{});
    ads.rewardedVideo()->load(AdRequest{}, "v");
    s.frames(1);
    EXPECT_TRUE(ad->isLoaded());
    // Two frames have run: the failure came in the first, written as s.at(-1), and the fill in the
    // second.
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{
                  std::string("failed: ") + ScriptedAdService::kScriptedFailure + s.at(-1),
                  "loaded" + s.at(0)}));
}

TEST(AdsScripted, HandlersThatLoadAgainHearBackNextFrame) {
    AdScene s("scripted");
    auto& ads = scripted(s);
    ads.setMode(ScriptedAdService::Mode::Fail);
    auto video = ads.rewardedVideo();
    std::vector<uint64_t> failures;
    // The lambda holds the video by reference. A copy of the shared pointer, stored among the
    // video's own subscribers, would keep the video alive through itself.
    video->failedToLoad.subscribe([&](const std::string&) {
        failures.push_back(s.w.frameCount());
        video->load(AdRequest{}, "v");  // the manager's retry
    });
    video->load(AdRequest{}, "v");
    s.frames(3);
    // Each retry is answered one frame later. If a load made inside a handler were answered in the
    // same frame, this handler would never let the frame end.
    EXPECT_EQ(failures, (std::vector<uint64_t>{1, 2, 3}));
}

TEST(Ads, SubscribersThatAreGoneOrThrowDoNotBreakTheFrame) {
    AdScene s("scripted");
    auto& ads = scripted(s);
    Object& manager = s.w.createObject("Admanager");
    auto& listener = manager.addComponent<VideoListener>();
    auto video = ads.rewardedVideo();
    listener.listen(*video);
    int later = 0;
    // These two subscribe without an anchor, so they do not depend on the manager object and stay
    // when it is removed. The throwing one comes first, to stand in the way of the counter.
    video->loaded.subscribe([] { throw std::runtime_error("bug"); });
    video->loaded.subscribe([&] { ++later; });
    // The listener goes before the load is made, so its subscription is already dead when the
    // event is sent.
    s.w.remove(manager);
    video->load(AdRequest{}, "v");
    ads.fillRewarded();
    s.frames(2);
    EXPECT_EQ(later, 1) << "the handler after a throwing one still runs";
    EXPECT_EQ(video->loaded.subscriberCount(), 2u) << "the removed listener's share is dropped";
    // AdScene sets the log to quiet, but its lines are still kept and can be read here.
    ASSERT_FALSE(s.w.log().lines().empty());
}

TEST(Ads, ServicesByName) {
    struct Case {
        const char* name;
        const char* made;
    };
    // Names must match in case: "House" gives no service, while "house" does.
    for (auto c : {Case{"none", "none"}, Case{"house", "house"}, Case{"scripted", "scripted"},
                   Case{"House", nullptr}, Case{"", nullptr}}) {
        auto service = makeAdService(c.name);
        // A dash stands for a null service on both sides, because building a std::string from a
        // null pointer is undefined.
        EXPECT_EQ(std::string(service ? service->name() : "-"), c.made ? c.made : "-") << c.name;
    }
    World w;
    EXPECT_STREQ(w.addSystem<Ads>(w).service().name(), "none") << "the default";
}

TEST(Ads, NoServiceNeverFillsAndSaysSoWhereItCan) {
    AdScene s("none");
    auto& listener = s.w.createObject("Admanager").addComponent<VideoListener>();
    auto& service = s.ads->service();
    listener.listen(*service.rewardedVideo());
    auto ad = service.createInterstitial("i");
    ad->load(AdRequest{});
    service.rewardedVideo()->load(AdRequest{}, "v");
    // The long run shows that the failure is reported once, in frame 1, and is not repeated. The
    // interstitial simply stays unloaded.
    s.frames(600);
    ad->show();
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_FALSE(service.rewardedVideo()->isLoaded());
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{std::string("failed: ") + NoAdService::kNoFill + " @1"}));
}

TEST(Ads, HandlesOutliveAReplacedService) {
    AdScene s("scripted");
    auto ad = s.ads->service().createInterstitial("i");
    auto video = s.ads->service().rewardedVideo();
    ad->load(AdRequest{});
    // The old service is replaced while a load on it is still open and the test holds two of its
    // handles.
    s.ads->setService(makeAdService("house"));
    // Calls on the old handles must do no harm and must not reach the new service, which would
    // otherwise fill them.
    ad->load(AdRequest{});
    ad->show();
    video->load(AdRequest{}, "v");
    video->show();
    s.frames(120);
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_FALSE(video->isLoaded());
    // The new service has a video of its own, so code that keeps the old handle has to ask again
    // after a change.
    EXPECT_NE(video, s.ads->service().rewardedVideo());
}

}  // namespace
}  // namespace tf
