/*
 * Runs the whole advert cycle locally, from a timed load to a card or banner strip on the overlay.
 * startLoad() puts a handle in loading_, and advance() counts it down and posts its completion.
 * show() spends the loaded flag and opens a card; a later advance() finds that card closed and
 * posts the video's reward and closed events. refreshBanner() rebuilds the strip from the banner's
 * own state, on each pass and on each show or hide.
 */
#include "platform/ads/house_ad_service.h"

#include <algorithm>

#include "platform/core/event_log.h"

namespace tf {

namespace {

// The game's look: the deep navy of its menus, a warm gold for titles and stars.
constexpr Color kNavy{0.05f, 0.08f, 0.16f, 0.94f};
constexpr Color kPanel{0.11f, 0.16f, 0.28f, 1};
constexpr Color kGold{1.0f, 0.78f, 0.22f, 1};
constexpr Color kWhite{0.95f, 0.96f, 1.0f, 1};
constexpr Color kSky{0.35f, 0.72f, 1.0f, 1};

}  // namespace

const std::vector<std::string>& HouseAdService::tips() {
    static const std::vector<std::string> t = {
        "Drag anywhere on the screen to steer. Your cannons fire on their own.",
        "Tank or gun boat: steer with one finger and aim the turrets with a second.",
        "Driving a tank or a gun boat? Tap a pickup to collect it.",
        "Fliers that reach the end of their path and leave the screen cost you their stars.",
        "Each upgrade you buy brings a stronger set of cannons.",
        "The back key pauses the game; tap to carry on.",
        "Win a level to unlock the next one. Stars buy vehicles and upgrades.",
    };
    return t;
}

AdCard HouseAdService::nextCard(AdKind kind) const {
    AdCard c;
    c.kind = kind;
    c.title = "THREE FRONTS";
    c.heading = kind == AdKind::Rewarded ? "Pilot's tip" : "Tip";
    // The counter only grows and the remainder picks the tip: with seven tips, counts 6, 7 and 8
    // give the last, the first and the second. It is show() that moves the counter on, so a call
    // made just to look at the next card skips nothing.
    c.text = tips()[nextTip_ % tips().size()];
    c.footer = "Tap to continue";
    c.background = kNavy;
    c.panel = kPanel;
    c.titleColor = kGold;
    c.textColor = kWhite;
    c.accent = kSky;
    return c;
}

void HouseAdService::startLoad(AdHandle& ad, bool isVideo) {
    if (ad.isLoaded()) return;
    auto self = ad.shared_from_this();
    // An entry whose advert is gone locks to null and cannot equal self, so it is passed over here
    // and removed in advance().
    for (auto& l : loading_)
        if (l.ad.lock() == self) return;  // already on its way
    loading_.push_back({self, kLoadSeconds, isVideo});
}

void HouseAdService::loadInterstitial(InterstitialAd& ad) {
    startLoad(ad, false);
}

void HouseAdService::loadRewarded(RewardedVideoAd& video) {
    if (video.isLoaded()) {
        // Asked again while ready: say so, as a fresh load would.
        postVideoLoaded();
        return;
    }
    startLoad(video, true);
}

void HouseAdService::loadBanner(BannerView& banner) {
    // There is one strip, so the banner loaded last takes it over from an earlier one.
    banner_ = std::static_pointer_cast<BannerView>(banner.shared_from_this());
    startLoad(banner, false);
}

void HouseAdService::advance(float unscaledDt) {
    if (auto kind = overlay_.takeClosed()) {
        emit("advert closed", *kind);
        if (*kind == AdKind::Rewarded) {
            // The queue keeps this order, so a closed handler that asks for the next video runs
            // after the reward has been given.
            postVideoRewarded(kRewardType, 1);
            postVideoClosed();
        }
    }
    std::vector<Loading> done;
    // A countdown that reaches exactly zero is finished: with steps of 0.25 a load of 1 second
    // goes 0.75, 0.5, 0.25, 0 and completes on the fourth pass.
    std::erase_if(loading_, [&](Loading& l) {
        if (l.ad.expired()) return true;
        l.remaining -= unscaledDt;
        if (l.remaining > 0) return false;
        done.push_back(l);
        return true;
    });
    for (auto& l : done) {
        auto ad = l.ad.lock();
        if (!ad) continue;
        if (l.isVideo) {
            postVideoLoaded();
        } else {
            postLoaded(ad);
        }
    }
    // The loaded steps posted above run only after advance() returns, so a banner that finishes in
    // this pass still counts as unloaded here.
    refreshBanner();
}

bool HouseAdService::show(AdHandle& ad, AdKind kind) {
    // Both tests come before any change, so a refused show uses up neither the advert nor a tip.
    if (!ad.isLoaded() || overlay_.showing()) return false;
    setLoaded(ad, false);
    overlay_.open(nextCard(kind));
    ++nextTip_;
    emit("advert shown", kind);
    return true;
}

void HouseAdService::showInterstitial(InterstitialAd& ad) {
    show(ad, AdKind::Interstitial);
}

void HouseAdService::showRewarded(RewardedVideoAd& video) {
    show(video, AdKind::Rewarded);
}

void HouseAdService::bannerShown(BannerView&, bool) {
    refreshBanner();
}

void HouseAdService::refreshBanner() {
    AdBannerCard b;
    if (auto banner = banner_.lock()) {
        b.visible = banner->isLoaded() && banner->wantsShown();
        b.position = banner->position();
        b.size = banner->size();
        b.text = "THREE FRONTS - three vehicles, fifteen levels";
        b.background = kPanel;
        b.textColor = kGold;
    }
    // Compared with the strip still on the overlay, so this must come before setBanner(); an event
    // is then logged only when visibility changes, not on every pass.
    if (b.visible != overlay_.banner().visible)
        emit(b.visible ? "advert shown" : "advert closed", AdKind::Banner);
    overlay_.setBanner(std::move(b));
}

void HouseAdService::emit(const char* event, AdKind kind) {
    if (events_) events_->emit(event, {{"kind", adKindName(kind)}});
}

}  // namespace tf
