// `--ads house`, for play: adverts for the game itself, made on the spot. A load fills after
// kLoadSeconds of unscaled time (an advert loads while the game is paused); a show puts a
// full-screen card in the game's look on the AdOverlay, with a tip about the controls, until a
// tap or the back key closes it. A rewarded card pays its reward when closed, then reports
// closed. One card at a time: a show while a card is up is refused and its advert stays
// loaded. The banner is a strip with one line at the bottom, for the host to draw.
//
// The event log gets "advert shown" {kind} and "advert closed" {kind}.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_overlay.h"
#include "platform/ads/ad_service.h"

namespace tf {

class EventLog;

class HouseAdService : public AdService {
  public:
    static constexpr float kLoadSeconds = 1.0f;
    static constexpr const char* kRewardType = "tip";

    const char* name() const override { return "house"; }
    AdOverlay* overlay() override { return &overlay_; }
    void setEventLog(EventLog* events) { events_ = events; }

    // The tips the cards cycle through, in order.
    static const std::vector<std::string>& tips();
    // The card a show of this kind puts up next.
    AdCard nextCard(AdKind kind) const;

  protected:
    void loadInterstitial(InterstitialAd& ad) override;
    void showInterstitial(InterstitialAd& ad) override;
    void loadRewarded(RewardedVideoAd& video) override;
    void showRewarded(RewardedVideoAd& video) override;
    void loadBanner(BannerView& banner) override;
    void bannerShown(BannerView& banner, bool shown) override;
    void advance(float unscaledDt) override;

  private:
    struct Loading {
        std::weak_ptr<AdHandle> ad;
        float remaining;
        bool isVideo;
    };
    void startLoad(AdHandle& ad, bool isVideo);
    bool show(AdHandle& ad, AdKind kind);
    void refreshBanner();
    void emit(const char* event, AdKind kind);

    AdOverlay overlay_;
    EventLog* events_ = nullptr;
    std::vector<Loading> loading_;
    std::weak_ptr<BannerView> banner_;
    size_t nextTip_ = 0;
};

}  // namespace tf
