// The advertising manager: one for the whole run, made with the first scene and kept across
// scene loads. It preloads one interstitial and the shared rewarded video and shows them when
// the level asks (the pause button: an interstitial; the results: a rewarded video, or the
// interstitial when the video is not ready). The game never waits for an advert and takes
// nothing from it; failures end up in the log only.
//
// Callers reach it through `instance` and skip the request when there is none (a level started
// on its own, without the first scene):
//
//     if (Admanager* ads = Admanager::instance.get()) ads->ShowInterstitialAd();
//
// A copy in a later scene removes its own component (its object stays), so every scene may
// carry one. Reloads after a show are scheduled in game time: one scheduled while the game is
// paused waits until play resumes.
//
// The three ad-unit identifiers are settings of the build (CMake cache variables
// TF_AD_BANNER_ID, TF_AD_INTERSTITIAL_ID, TF_AD_REWARDED_ID), set at construction. The advert
// handles are not registered fields (the registry has no kind for them); the identifiers are,
// so a state dump shows which units are in use.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace tf {

class AdService;
class BannerView;
class InterstitialAd;
class RewardedVideoAd;

class Admanager : public Component {
  public:
    // The manager in use; none until the first one is created, and again once it is gone.
    static inline Ref<Admanager> instance;

    // How long after a show (or a failed video show) the next load is asked for, in game time.
    static constexpr float kInterstitialReloadDelay = 5.0f;
    static constexpr float kVideoReloadDelay = 5.0f;
    static constexpr float kVideoRetryDelay = 3.0f;

    Admanager();

    void describe(Fields& f) override;
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void ShowInterstitialAd();
    void ShowRewardedAd();
    void RequestBanner();
    void HideBanner();

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
    void HandleRewardBasedVideoClosed();

    // For tests and the state dump: the adverts currently held (may be none).
    const InterstitialAd* interstitial() const { return fullScreenAd.get(); }
    const RewardedVideoAd* video() const { return rewardedAd.get(); }
    const BannerView* banner() const { return bannerView.get(); }
    const std::string& interstitialUnit() const { return fullScreenAdID; }
    const std::string& rewardedUnit() const { return rewardedAdID; }
    const std::string& bannerUnit() const { return bannerID; }

  private:
    void RequestInterstitialAd();
    void RequestRewardedAd();
    Sequence intustialLoader(float delay);
    Sequence VideoLoader(float delay);
    // The service of the run, or none when the world has no Ads system.
    AdService* service() const;
    void emit(const char* event, const char* kind) const;

    std::shared_ptr<BannerView> bannerView;
    std::string bannerID;
    std::shared_ptr<InterstitialAd> fullScreenAd;
    std::string fullScreenAdID;
    std::shared_ptr<RewardedVideoAd> rewardedAd;
    std::string rewardedAdID;
};

}  // namespace tf
