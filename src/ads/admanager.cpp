#include "ads/admanager.h"

#include <cmath>
#include <cstdio>

#include "platform/ads/ad_service.h"
#include "platform/ads/ads.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/data/fields.h"

// The publisher's ad-unit identifiers come from the build (see CMakeLists.txt); a build that
// names none gets placeholders that no service fills for real.
#ifndef TF_AD_BANNER_ID
#define TF_AD_BANNER_ID "banner-unit"
#endif
#ifndef TF_AD_INTERSTITIAL_ID
#define TF_AD_INTERSTITIAL_ID "interstitial-unit"
#endif
#ifndef TF_AD_REWARDED_ID
#define TF_AD_REWARDED_ID "rewarded-unit"
#endif

namespace tf {

namespace {

// The amount in plain decimal: whole amounts without a fraction ("5", not "5.000000"), others
// with as many digits as they need and no exponent.
std::string plainDecimal(double amount) {
    if (!std::isfinite(amount)) return amount != amount ? "nan" : (amount > 0 ? "inf" : "-inf");
    char buf[64];
    if (amount == std::trunc(amount) && std::fabs(amount) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", amount);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.6f", amount);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

Admanager::Admanager()
    : bannerID(TF_AD_BANNER_ID),
      fullScreenAdID(TF_AD_INTERSTITIAL_ID),
      rewardedAdID(TF_AD_REWARDED_ID) {}

void Admanager::describe(Fields& f) {
    f.priv("bannerID", bannerID);
    f.priv("fullScreenAdID", fullScreenAdID);
    f.priv("rewardedAdID", rewardedAdID);
    f.handler("ShowInterstitialAd", [this] { ShowInterstitialAd(); });
    f.handler("ShowRewardedAd", [this] { ShowRewardedAd(); });
    f.handler("RequestBanner", [this] { RequestBanner(); });
    f.handler("HideBanner", [this] { HideBanner(); });
}

void Admanager::onCreate() {
    if (instance) {
        // A later scene's copy: the first manager goes on serving; the object keeps whatever
        // else it carries.
        removeSelf();
        return;
    }
    instance = Ref<Admanager>(this);
    world().keepOnLoad(object());
}

void Admanager::onStart() {
    RequestInterstitialAd();
    if (AdService* ads = service()) rewardedAd = ads->rewardedVideo();
    RequestRewardedAd();
    if (!rewardedAd) return;
    // The video is shared for the whole run and may outlive this manager: the anchor ends
    // each subscription with the component.
    rewardedAd->loaded.subscribe([this] { HandleRewardBasedVideoLoaded(); }, anchor());
    rewardedAd->failedToLoad.subscribe(
        [this](const std::string& message) { HandleRewardBasedVideoFailedToLoad(message); },
        anchor());
    rewardedAd->rewarded.subscribe(
        [this](const std::string& type, double amount) {
            HandleRewardBasedVideoRewarded(type, amount);
        },
        anchor());
    rewardedAd->closed.subscribe([this] { HandleRewardBasedVideoClosed(); }, anchor());
}

void Admanager::onDestroy() {
    // A removed manager already reads as none through its anchor; dropping the stale anchor
    // keeps the next first scene free to make a new one. A removed copy leaves the kept one.
    if (!instance) instance.reset();
}

AdService* Admanager::service() const {
    Ads* ads = world().system<Ads>();
    return ads ? &ads->service() : nullptr;
}

void Admanager::emit(const char* event, const char* kind) const {
    EventLog& events = world().events();
    if (events.enabled()) events.emit(event, {{"kind", kind}});
}

void Admanager::RequestInterstitialAd() {
    AdService* ads = service();
    if (!ads) return;
    // The previous interstitial is simply let go: one pending interstitial at a time.
    fullScreenAd = ads->createInterstitial(fullScreenAdID);
    emit("advert requested", "interstitial");
    fullScreenAd->load(AdRequest{});
}

void Admanager::RequestRewardedAd() {
    if (!rewardedAd) return;
    emit("advert requested", "rewarded");
    rewardedAd->load(AdRequest{}, rewardedAdID);
}

void Admanager::ShowInterstitialAd() {
    if (fullScreenAd && fullScreenAd->isLoaded()) {
        fullScreenAd->show();
        start("intustialLoader", intustialLoader(kInterstitialReloadDelay));
    } else {
        RequestInterstitialAd();
    }
}

void Admanager::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
        start("VideoLoader", VideoLoader(kVideoReloadDelay));
    } else {
        world().log().info("Rewarded ad not loaded");
        ShowInterstitialAd();
        start("VideoLoader", VideoLoader(kVideoRetryDelay));
    }
}

Sequence Admanager::intustialLoader(float delay) {
    co_await wait(delay);
    RequestInterstitialAd();
}

Sequence Admanager::VideoLoader(float delay) {
    co_await wait(delay);
    RequestRewardedAd();
}

void Admanager::RequestBanner() {
    AdService* ads = service();
    if (!ads) return;
    bannerView = ads->createBanner(bannerID, AdSize::standardBanner(), AdPosition::Bottom);
    emit("advert requested", "banner");
    bannerView->load(AdRequest{});
    bannerView->show();
}

void Admanager::HideBanner() {
    if (bannerView) bannerView->hide();
}

void Admanager::HandleRewardBasedVideoLoaded() {
    world().log().info("Rewarded Video ad loaded successfully");
}

void Admanager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    world().log().info("Failed to load rewarded video ad : " + message);
}

void Admanager::HandleRewardBasedVideoRewarded(const std::string& type, double amount) {
    // Nothing is granted: the game takes nothing from a watched video.
    world().log().info("You have been rewarded with  " + plainDecimal(amount) + " " + type);
}

void Admanager::HandleRewardBasedVideoClosed() {
    world().log().info("Rewarded video has closed");
    RequestRewardedAd();
}

}  // namespace tf
