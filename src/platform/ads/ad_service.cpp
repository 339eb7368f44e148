/*
 * Passes the game's load, show and hide calls on advert handles to the service that made them, and
 * brings results back through a queue. Handle methods go through service(), which gives null once
 * the destructor has cleared the shared anchor's flag. A concrete service reacts in its virtual
 * hooks and in advance(), and the post functions turn outcomes into queued steps. frame() runs
 * those steps, and there an advert becomes loaded and the video's subscribers are called.
 */
#include "platform/ads/ad_service.h"

#include <exception>

namespace tf {

const char* adKindName(AdKind k) {
    switch (k) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::Banner:
            return "banner";
    }
    return "?";
}

AdHandle::AdHandle(AdService& service, std::string adUnitId)
    : service_(&service), serviceAlive_(service.anchor_), adUnitId_(std::move(adUnitId)) {}

void InterstitialAd::load(const AdRequest&) {
    if (AdService* s = service()) s->loadInterstitial(*this);
}
void InterstitialAd::show() {
    if (AdService* s = service()) s->showInterstitial(*this);
}

void RewardedVideoAd::load(const AdRequest&, const std::string& adUnitId) {
    AdService* s = service();
    if (!s) return;
    // The id is stored before the call below, because a service may read it from the handle, as
    // the scripted one does when it records the load.
    setAdUnitId(adUnitId);
    s->loadRewarded(*this);
}
void RewardedVideoAd::show() {
    if (AdService* s = service()) s->showRewarded(*this);
}

void BannerView::load(const AdRequest&) {
    if (AdService* s = service()) s->loadBanner(*this);
}
void BannerView::show() {
    // Set before the service is told, so that a refresh made inside bannerShown() already reads
    // the new value through wantsShown().
    shown_ = true;
    if (AdService* s = service()) s->bannerShown(*this, true);
}
void BannerView::hide() {
    shown_ = false;
    if (AdService* s = service()) s->bannerShown(*this, false);
}

AdService::AdService() = default;

AdService::~AdService() {
    // Handles the game still holds turn inert.
    anchor_->alive = false;
}

std::shared_ptr<InterstitialAd> AdService::createInterstitial(std::string adUnitId) {
    auto ad = std::make_shared<InterstitialAd>(*this, std::move(adUnitId));
    // The hook runs after make_shared has returned, so an override may call shared_from_this() on
    // the handle; from the handle's constructor that would throw.
    interstitialCreated(*ad);
    return ad;
}

std::shared_ptr<RewardedVideoAd> AdService::rewardedVideo() {
    // Until the game first asks for the video, video_ is null and the postVideo functions queue
    // nothing.
    if (!video_) video_ = std::make_shared<RewardedVideoAd>(*this);
    return video_;
}

std::shared_ptr<BannerView> AdService::createBanner(std::string adUnitId, AdSize size,
                                                    AdPosition position) {
    auto banner = std::make_shared<BannerView>(*this, std::move(adUnitId), size, position);
    bannerCreated(*banner);
    return banner;
}

void AdService::frame(float unscaledDt) {
    // Runs before the swap, so what a service posts from advance() is delivered in this same
    // frame.
    advance(unscaledDt);
    // Only what was queued before this pass: a handler that loads again hears back next frame.
    std::deque<std::function<void()>> due;
    // The swap also keeps the loop's iterators valid, since a handler that posts appends to queue_
    // and not to due.
    due.swap(queue_);
    for (auto& event : due) {
        // Events catch their own subscribers' faults; this guards the service's own steps.
        try {
            event();
        } catch (const std::exception& e) {
            report({e.what()});
        } catch (...) {
            report({"unknown exception"});
        }
    }
}

void AdService::report(const std::vector<std::string>& failures) const {
    for (const auto& f : failures) log("advert event handler failed: " + f);
}

void AdService::postLoaded(const std::shared_ptr<AdHandle>& ad) {
    std::weak_ptr<AdHandle> weak = ad;
    // The weak capture lets the game drop the advert between posting and delivery; the lock then
    // fails and the step does nothing.
    post([weak] {
        if (auto a = weak.lock()) setLoaded(*a, true);
    });
}

void AdService::postVideoLoaded() {
    if (!video_) return;
    post([this, v = video_] {
        // The flag is set before the event is raised, so a handler that calls show() at once finds
        // the video loaded.
        setLoaded(*v, true);
        report(v->loaded.raise());
    });
}

void AdService::postVideoFailed(std::string message) {
    if (!video_) return;
    post([this, v = video_, message = std::move(message)] {
        setLoaded(*v, false);
        report(v->failedToLoad.raise(message));
    });
}

void AdService::postVideoRewarded(std::string type, double amount) {
    if (!video_) return;
    post([this, v = video_, type = std::move(type), amount] {
        report(v->rewarded.raise(type, amount));
    });
}

void AdService::postVideoClosed() {
    if (!video_) return;
    post([this, v = video_] { report(v->closed.raise()); });
}

}  // namespace tf
