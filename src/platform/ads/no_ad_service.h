// `--ads none`: adverts are off. Nothing ever loads and nothing shows; the rewarded video says
// so through its failed event, the one place the interface has to say it, so the game's
// manager logs the reason as it would a real failure.
#pragma once

#include "platform/ads/ad_service.h"

namespace tf {

class NoAdService : public AdService {
  public:
    static constexpr const char* kNoFill = "no fill: adverts are off";

    const char* name() const override { return "none"; }

  protected:
    void loadInterstitial(InterstitialAd&) override {}
    void showInterstitial(InterstitialAd&) override {}
    void loadRewarded(RewardedVideoAd&) override { postVideoFailed(kNoFill); }
    void showRewarded(RewardedVideoAd&) override {}
    void loadBanner(BannerView&) override {}
};

}  // namespace tf
