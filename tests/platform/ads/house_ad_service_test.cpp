/*
 * Drives the house advert service through a whole world and checks what it shows, what it reports
 * and what it keeps from the game. A load fills after about a second of real time, a shown advert
 * then puts a card on the overlay, and a tap or the back key closes it. While a card is up it owns
 * the input, so HouseScene sends finger and key events through the host's path and InputSpy
 * records what still reaches the game's frame hooks. Rewarded video also reports through its
 * events, and a banner uses the overlay without taking input.
 */
#include "platform/ads/house_ad_service.h"

#include <gtest/gtest.h>

#include "platform/ads/ad_overlay.h"
#include "platform/ads/ad_test_support.h"

namespace tf {
namespace {

using test::AdScene;
using test::VideoListener;

// What the game sees of the input: every touch and back key its frame hooks are given.
struct InputSpy : Component {
    // The tests do not clear this list, so they compare the whole history of the scene, and
    // anything that leaks through shows up.
    std::vector<std::string> seen;
    void onFrame() override {
        for (const Touch& t : world().input().touches())
            seen.push_back(std::to_string(t.fingerId) + " " + touchPhaseName(t.phase));
        if (world().input().backKeyDown()) seen.push_back("back");
    }
};

// A house scene driven the way a host drives it: finger events, then deliverInput, then the
// frame.
struct HouseScene : AdScene {
    // Not owned here: the component belongs to the "Game" object in the world.
    InputSpy* spy;

    HouseScene() : AdScene("house") { spy = &w.createObject("Game").addComponent<InputSpy>(); }
    void run(float s) { seconds(s); }
    const AdOverlay& overlay() { return *ads->overlay(); }
    // Returns a filled interstitial that has not been shown. It steps 1.1 seconds of frames to get
    // past the one-second fill, so whatever else is in progress in the scene moves on as well.
    std::shared_ptr<InterstitialAd> loadedInterstitial() {
        auto ad = ads->service().createInterstitial("house");
        ad->load(AdRequest{});
        run(1.1f);
        return ad;
    }
    // The kind of each recorded event with this name, in order. Comparing with a one-element list
    // also proves that the event was logged just once.
    std::vector<std::string> logged(const char* event) {
        std::vector<std::string> out;
        for (auto& e : w.events().recorded(event)) out.push_back(e["kind"]);
        return out;
    }
};

TEST(AdsHouse, FillsAfterASecondOfRealTimeEvenWhilePaused) {
    HouseScene s;
    // A time scale of 0 stops game time, so the fill between 0.9 and 1.1 seconds can only be
    // counted in real time.
    s.w.clock().setTimeScale(0);
    auto ad = s.ads->service().createInterstitial("house");
    ad->load(AdRequest{});
    s.run(0.9f);
    EXPECT_FALSE(ad->isLoaded());
    s.run(0.2f);
    EXPECT_TRUE(ad->isLoaded());
}

TEST(AdsHouse, CardSwallowsInputAndItsClosingTap) {
    HouseScene s;
    auto ad = s.loadedInterstitial();

    s.fingers.down(0, {100, 100});  // the game holds a finger when the card comes up
    s.frames(1);
    ad->show();
    // The card is up as soon as show returns, before another frame runs.
    ASSERT_TRUE(s.overlay().showing());
    EXPECT_TRUE(s.ads->blocksInput());
    EXPECT_FALSE(s.overlay().card()->text.empty());
    EXPECT_EQ(s.logged("advert shown"), std::vector<std::string>{"interstitial"});

    s.fingers.move(0, {120, 100});
    s.frames(1);  // the held finger is cancelled for the game, once
    s.fingers.up(0, {120, 100});
    s.fingers.down(1, {240, 400});  // the closing tap, held a few frames
    s.frames(3);
    EXPECT_TRUE(s.overlay().showing()) << "a finger that went down before the card is no tap";
    // The card closes when the finger lifts, not when it lands: finger 1 has been down for three
    // frames by now.
    s.fingers.up(1, {240, 400});
    s.frames(1);
    EXPECT_FALSE(s.overlay().showing());
    EXPECT_EQ(s.logged("advert closed"), std::vector<std::string>{"interstitial"});

    s.fingers.down(2, {10, 10});  // after the card, touches reach the game again
    s.frames(1);
    // Finger 0 gets a single cancel in place of its move and lift, finger 1 never appears, and
    // finger 2 arrives as usual.
    EXPECT_EQ(s.spy->seen, (std::vector<std::string>{"0 began", "0 canceled", "2 began"}));
}

TEST(AdsHouse, FingerThatClosedTheCardStaysWithItUntilItLifts) {
    HouseScene s;
    auto ad = s.loadedInterstitial();
    ad->show();
    s.fingers.down(0, {1, 1});
    s.fingers.down(1, {2, 2});
    // Both fingers land on the card in the same frame, so both belong to it.
    s.frames(1);
    s.fingers.up(0, {1, 1});  // closes the card; finger 1 is still down on it
    s.frames(1);
    ASSERT_FALSE(s.overlay().showing());
    s.fingers.move(1, {50, 50});
    s.frames(2);
    s.fingers.up(1, {50, 50});
    s.frames(2);
    // Finger 1 moved and lifted after the card was gone, yet the game must not see a touch whose
    // beginning it was never given.
    EXPECT_TRUE(s.spy->seen.empty());
}

TEST(AdsHouse, RewardedCardClosedByBackPaysThenCloses) {
    HouseScene s;
    auto& listener = s.w.createObject("Admanager").addComponent<VideoListener>();
    auto video = s.ads->service().rewardedVideo();
    listener.listen(*video);
    video->load(AdRequest{}, "house-video");
    s.run(1.1f);
    ASSERT_TRUE(video->isLoaded());
    video->show();
    EXPECT_FALSE(video->isLoaded());
    EXPECT_EQ(s.overlay().card()->kind, AdKind::Rewarded);

    // One card at a time: an interstitial asked for meanwhile is refused and kept.
    auto ad = s.loadedInterstitial();
    // This interstitial was filled while the rewarded card was up, so loading is not held back by
    // a card; showing is.
    ad->show();
    EXPECT_TRUE(ad->isLoaded());

    // Drops the note of the fill, so that only what the back key causes is compared.
    listener.heard.clear();
    s.pressBack();
    s.frames(1);
    EXPECT_FALSE(s.overlay().showing());
    // Both events arrive in the frame that handled the back key, with the reward ahead of the
    // closing.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{std::string("rewarded 1 ") +
                                                            HouseAdService::kRewardType + s.at(0),
                                                        "closed" + s.at(0)}));
    EXPECT_TRUE(s.spy->seen.empty()) << "the back key was the card's";
    EXPECT_EQ(s.logged("advert closed"), std::vector<std::string>{"rewarded"});
}

TEST(AdsHouse, CardStillClosesWhenTheHostDoesNotFilter) {
    HouseScene s;
    auto ad = s.loadedInterstitial();
    ad->show();
    // A separate tracker hands its touches straight to the world's input, past the filtering that
    // the scene's own stepper goes through.
    TouchTracker raw;
    raw.down(0, {5, 5});
    // The first pass delivers the finger going down and the second delivers its lift, which closes
    // the card.
    for (int i = 0; i < 2; ++i) {
        s.w.input().setFrame(raw.takeFrame(), false);
        s.w.frame(1.0f / 60.0f);
        raw.up(0, {5, 5});
    }
    EXPECT_FALSE(s.overlay().showing());
}

TEST(AdsHouse, TipsChangeFromCardToCard) {
    HouseScene s;
    std::vector<std::string> texts;
    for (int i = 0; i < 2; ++i) {
        auto ad = s.loadedInterstitial();
        ad->show();
        // The text is copied while the card is still up, because the back key takes it away.
        texts.push_back(s.overlay().card()->text);
        s.pressBack();
        s.frames(1);
    }
    EXPECT_NE(texts[0], texts[1]);
}

TEST(AdsHouse, BannerShowsOnceLoadedAndHides) {
    HouseScene s;
    auto banner = s.ads->service().createBanner("house-banner");
    banner->load(AdRequest{});
    s.run(0.5f);
    EXPECT_FALSE(s.overlay().banner().visible);
    // 1.2 seconds in all, past the fill. The banner appears by itself, without a call to show.
    s.run(0.7f);
    EXPECT_TRUE(s.overlay().banner().visible);
    EXPECT_EQ(s.overlay().banner().position, AdPosition::Bottom);
    EXPECT_FALSE(s.ads->blocksInput()) << "a banner takes no input";
    // Hiding and showing act at once, and a hidden banner returns without being loaded again.
    banner->hide();
    EXPECT_FALSE(s.overlay().banner().visible);
    banner->show();
    EXPECT_TRUE(s.overlay().banner().visible);
}

}  // namespace
}  // namespace tf
