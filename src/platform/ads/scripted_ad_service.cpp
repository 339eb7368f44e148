/*
 * Records the game's calls on its adverts and holds their loads until a test or the mode settles
 * them. Waiting interstitials and banners are weak handles in lists, while the video has a single
 * flag. The fill and fail functions clear what waits and post any outcome there is to deliver;
 * advance() calls on them itself unless the mode is Manual. Showing a loaded video sets a second
 * flag, which finishRewarded() needs to find set.
 */
#include "platform/ads/scripted_ad_service.h"

#include <algorithm>

namespace tf {

int ScriptedAdService::count(const std::string& op) const {
    return int(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.op == op; }));
}

void ScriptedAdService::interstitialCreated(InterstitialAd& ad) {
    calls_.push_back({"createInterstitial", ad.adUnitId()});
}

void ScriptedAdService::loadInterstitial(InterstitialAd& ad) {
    calls_.push_back({"loadInterstitial", ad.adUnitId()});
    // Repeats are kept: loading one handle twice before a fill makes fillInterstitials() return 2.
    pendingInterstitials_.push_back(ad.shared_from_this());
}

void ScriptedAdService::showInterstitial(InterstitialAd& ad) {
    calls_.push_back({"showInterstitial", ad.adUnitId()});
    // The call is recorded before this test, so calls() also lists shows that were refused, while
    // shown() does not.
    if (!ad.isLoaded()) return;
    setLoaded(ad, false);
    shown_.push_back({AdKind::Interstitial, ad.adUnitId()});
}

void ScriptedAdService::loadRewarded(RewardedVideoAd& video) {
    calls_.push_back({"loadRewarded", video.adUnitId()});
    // A flag and not a count, so two loads before a fill get one completion.
    rewardedPending_ = true;
}

void ScriptedAdService::showRewarded(RewardedVideoAd& video) {
    calls_.push_back({"showRewarded", video.adUnitId()});
    if (!video.isLoaded()) return;
    setLoaded(video, false);
    rewardedShowing_ = true;
    shown_.push_back({AdKind::Rewarded, video.adUnitId()});
}

void ScriptedAdService::bannerCreated(BannerView& banner) {
    calls_.push_back({"createBanner", banner.adUnitId()});
}

void ScriptedAdService::loadBanner(BannerView& banner) {
    calls_.push_back({"loadBanner", banner.adUnitId()});
    pendingBanners_.push_back(banner.shared_from_this());
}

void ScriptedAdService::bannerShown(BannerView& banner, bool shown) {
    calls_.push_back({shown ? "showBanner" : "hideBanner", banner.adUnitId()});
    // A banner shown before it has loaded leaves only the call; its later load adds nothing to
    // shown_.
    if (shown && banner.isLoaded()) shown_.push_back({AdKind::Banner, banner.adUnitId()});
}

namespace {

// Posts a completion for every handle still held, and forgets them all.
template <class F>
int completeAll(std::vector<std::weak_ptr<AdHandle>>& pending, F&& complete) {
    int n = 0;
    // The callbacks passed in only post or do nothing, so no game code runs here that could add to
    // pending during the walk. Dropped handles are not counted: three entries with one dropped
    // give 2.
    for (auto& w : pending)
        if (auto ad = w.lock()) {
            complete(ad);
            ++n;
        }
    pending.clear();
    return n;
}

}  // namespace

int ScriptedAdService::fillInterstitials() {
    return completeAll(pendingInterstitials_, [this](auto& ad) { postLoaded(ad); });
}

int ScriptedAdService::failInterstitials() {
    // An interstitial has no failed event: it just stays unloaded.
    return completeAll(pendingInterstitials_, [](auto&) {});
}

int ScriptedAdService::fillBanners() {
    return completeAll(pendingBanners_, [this](auto& ad) { postLoaded(ad); });
}

bool ScriptedAdService::fillRewarded() {
    if (!rewardedPending_) return false;
    // The event itself runs later, in frame(), so a handler that loads again sets the flag afresh
    // for the next fill.
    rewardedPending_ = false;
    postVideoLoaded();
    return true;
}

bool ScriptedAdService::failRewarded(std::string message) {
    if (!rewardedPending_) return false;
    rewardedPending_ = false;
    postVideoFailed(std::move(message));
    return true;
}

bool ScriptedAdService::finishRewarded(std::string type, double amount) {
    // Calling this twice for one show pays one reward, as the second call finds the flag cleared.
    if (!rewardedShowing_) return false;
    rewardedShowing_ = false;
    if (!type.empty()) postVideoRewarded(std::move(type), amount);
    postVideoClosed();
    return true;
}

void ScriptedAdService::advance(float) {
    // This runs before frame() takes the queue, so loads already waiting complete in this pass. A
    // load made by one of those handlers waits for the next pass, so Fill and Fail cannot loop
    // within a frame.
    switch (mode_) {
        case Mode::Manual:
            break;
        case Mode::Fill:
            fillInterstitials();
            fillBanners();
            fillRewarded();
            break;
        case Mode::Fail:
            failInterstitials();
            pendingBanners_.clear();
            failRewarded(kScriptedFailure);
            break;
    }
}

}  // namespace tf
