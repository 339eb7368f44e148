// `--ads scripted`, and the service tests use: the test decides when loads fill or fail, and
// sees every call the game makes and every advert actually shown.
//
//     auto& ads = dynamic_cast<ScriptedAdService&>(world.system<Ads>()->service());
//     ... the game loads its video ...
//     ads.fillRewarded();          // delivered as "loaded" in the next frame
//     ads.failRewarded("timeout"); // or as "failed to load" with that message
//     ... the game shows it ...
//     ads.finishRewarded("coins", 5);  // "rewarded", then "closed"
//
// Whatever the test completes is delivered in the Ads system's next pass, in the order it was
// completed. By default loads wait for the test (Manual); with Fill or Fail every load
// completes that way on its own in the Ads pass that follows it, for tests that do not care
// about timing.
#pragma once

#include <string>
#include <vector>

#include "platform/ads/ad_service.h"

namespace tf {

class ScriptedAdService : public AdService {
  public:
    enum class Mode { Manual, Fill, Fail };
    static constexpr const char* kScriptedFailure = "scripted failure";

    // One call of the game: "createInterstitial", "loadInterstitial", "showInterstitial",
    // "loadRewarded", "showRewarded", "createBanner", "loadBanner", "showBanner", "hideBanner".
    struct Call {
        std::string op;
        std::string adUnitId;
        bool operator==(const Call&) const = default;
    };
    // An advert that went on screen (a show of a loaded one).
    struct Shown {
        AdKind kind;
        std::string adUnitId;
        bool operator==(const Shown&) const = default;
    };

    const char* name() const override { return "scripted"; }

    void setMode(Mode m) { mode_ = m; }
    const std::vector<Call>& calls() const { return calls_; }
    const std::vector<Shown>& shown() const { return shown_; }
    int count(const std::string& op) const;
    void clearCalls() {
        calls_.clear();
        shown_.clear();
    }

    // Completes the loads waiting now: every pending interstitial (returns how many), the
    // video's load (false when none waits), the banners.
    int fillInterstitials();
    int failInterstitials();
    bool fillRewarded();
    bool failRewarded(std::string message);
    int fillBanners();
    bool rewardedLoadPending() const { return rewardedPending_; }
    // The video being watched ends: "rewarded" (when type is not empty) then "closed".
    bool finishRewarded(std::string type = "reward", double amount = 1);
    bool rewardedShowing() const { return rewardedShowing_; }

  protected:
    void interstitialCreated(InterstitialAd& ad) override;
    void loadInterstitial(InterstitialAd& ad) override;
    void showInterstitial(InterstitialAd& ad) override;
    void loadRewarded(RewardedVideoAd& video) override;
    void showRewarded(RewardedVideoAd& video) override;
    void bannerCreated(BannerView& banner) override;
    void loadBanner(BannerView& banner) override;
    void bannerShown(BannerView& banner, bool shown) override;
    void advance(float unscaledDt) override;

  private:
    Mode mode_ = Mode::Manual;
    std::vector<Call> calls_;
    std::vector<Shown> shown_;
    std::vector<std::weak_ptr<AdHandle>> pendingInterstitials_, pendingBanners_;
    bool rewardedPending_ = false;
    bool rewardedShowing_ = false;
};

}  // namespace tf
