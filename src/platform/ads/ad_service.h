// The advertising service: the operations the game's advertising manager uses, and nothing
// more. An interstitial per ad-unit id (create, load, is loaded, show); the one rewarded video
// shared by the whole game (load with an id, is loaded, show, and its four events); a banner
// per ad-unit id at the bottom of the screen in the standard size (load, show, hide).
//
//     AdService& ads = world.system<Ads>()->service();
//     auto interstitial = ads.createInterstitial(kInterstitialId);
//     interstitial->load(AdRequest{});
//     ...
//     if (interstitial->isLoaded()) interstitial->show();
//
//     auto video = ads.rewardedVideo();
//     video->closed.subscribe([this] { RequestRewardedAd(); }, anchor());
//     video->load(AdRequest{}, kRewardedId);
//
// Adverts are handles owned by the game (shared pointers); the service keeps only weak ones,
// so dropping a handle cancels its load. A handle outlives its service safely: once the
// service is gone, its operations do nothing and it never loads.
//
// Nothing is ever fetched: the services in this folder are local (none, house, scripted). Loads
// complete, fail and close on the service's own schedule, and every event is queued and
// delivered by the Ads system in the frame loop, so handlers run on the main thread like any
// frame hook and may touch game state. An interstitial has no events: the game never asks.
// Showing an advert uses it up: it is no longer loaded until loaded again.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_event.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace tf {

class AdService;
class AdOverlay;

// A request with no targeting: the only kind the game makes.
struct AdRequest {};

enum class AdKind { Interstitial, Rewarded, Banner };
const char* adKindName(AdKind k);

enum class AdPosition { Bottom, Top };

// The standard banner, in density-independent points.
struct AdSize {
    int width = 320, height = 50;
    static AdSize standardBanner() { return {}; }
    bool operator==(const AdSize&) const = default;
};

// What every advert handle shares: its id and a weak tie to the service that made it.
class AdHandle : public std::enable_shared_from_this<AdHandle> {
  public:
    virtual ~AdHandle() = default;
    const std::string& adUnitId() const { return adUnitId_; }
    bool isLoaded() const { return loaded_; }

  protected:
    AdHandle(AdService& service, std::string adUnitId);
    // The service, or none once it is gone.
    AdService* service() const { return serviceAlive_->alive ? service_ : nullptr; }
    void setAdUnitId(std::string id) { adUnitId_ = std::move(id); }

  private:
    friend class AdService;
    AdService* service_;
    std::shared_ptr<Anchor> serviceAlive_;
    std::string adUnitId_;
    bool loaded_ = false;
};

class InterstitialAd : public AdHandle {
  public:
    InterstitialAd(AdService& service, std::string adUnitId)
        : AdHandle(service, std::move(adUnitId)) {}
    void load(const AdRequest& request);
    void show();
};

class RewardedVideoAd : public AdHandle {
  public:
    explicit RewardedVideoAd(AdService& service) : AdHandle(service, {}) {}
    // The id is given with each load: the one video serves whatever unit the game names.
    void load(const AdRequest& request, const std::string& adUnitId);
    void show();

    AdEvent<> loaded;
    AdEvent<std::string> failedToLoad;      // the service's message
    AdEvent<std::string, double> rewarded;  // reward type, amount
    AdEvent<> closed;
};

class BannerView : public AdHandle {
  public:
    BannerView(AdService& service, std::string adUnitId, AdSize size, AdPosition position)
        : AdHandle(service, std::move(adUnitId)), size_(size), position_(position) {}
    void load(const AdRequest& request);
    void show();
    void hide();
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // Shown and not hidden since; it is on screen only once it is also loaded.
    bool wantsShown() const { return shown_; }

  private:
    friend class AdService;
    AdSize size_;
    AdPosition position_;
    bool shown_ = true;  // a banner appears as soon as it loads unless it was hidden
};

class AdService {
  public:
    AdService();
    virtual ~AdService();
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // The name --ads takes: "none", "house", "scripted".
    virtual const char* name() const = 0;

    std::shared_ptr<InterstitialAd> createInterstitial(std::string adUnitId);
    // The one rewarded video of the service: the same object every time.
    std::shared_ptr<RewardedVideoAd> rewardedVideo();
    std::shared_ptr<BannerView> createBanner(std::string adUnitId,
                                             AdSize size = AdSize::standardBanner(),
                                             AdPosition position = AdPosition::Bottom);

    // The full-screen card this service shows, if it shows any.
    virtual AdOverlay* overlay() { return nullptr; }

    // One frame, from the Ads system: the service's own clock advances by unscaled time (an
    // advert loads while the game is paused), then the queued events are delivered in order.
    // Events queued by a handler are delivered in the next frame.
    void frame(float unscaledDt);
    // Where the service reports a handler that failed and other plain lines.
    void setLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }
    size_t pendingEvents() const { return queue_.size(); }

  protected:
    friend class AdHandle;
    friend class InterstitialAd;
    friend class RewardedVideoAd;
    friend class BannerView;

    // What each service decides.
    virtual void interstitialCreated(InterstitialAd&) {}
    virtual void loadInterstitial(InterstitialAd& ad) = 0;
    virtual void showInterstitial(InterstitialAd& ad) = 0;
    virtual void loadRewarded(RewardedVideoAd& video) = 0;
    virtual void showRewarded(RewardedVideoAd& video) = 0;
    virtual void bannerCreated(BannerView&) {}
    virtual void loadBanner(BannerView& banner) = 0;
    virtual void bannerShown(BannerView&, bool /*shown*/) {}
    virtual void advance(float /*unscaledDt*/) {}

    // For services: queue a step for delivery in the frame.
    void post(std::function<void()> event) { queue_.push_back(std::move(event)); }
    // Queued state changes and events, so that isLoaded turns true in the same frame the
    // loaded event arrives, never before.
    void postLoaded(const std::shared_ptr<AdHandle>& ad);
    void postVideoLoaded();
    void postVideoFailed(std::string message);
    void postVideoRewarded(std::string type, double amount);
    void postVideoClosed();
    static void setLoaded(AdHandle& ad, bool loaded) { ad.loaded_ = loaded; }
    void report(const std::vector<std::string>& failures) const;
    void log(const std::string& line) const {
        if (log_) log_(line);
    }
    // The rewarded video, if the game has asked for it yet.
    RewardedVideoAd* video() const { return video_.get(); }

  private:
    std::shared_ptr<Anchor> anchor_ = std::make_shared<Anchor>();
    std::shared_ptr<RewardedVideoAd> video_;
    std::deque<std::function<void()>> queue_;
    std::function<void(const std::string&)> log_;
};

}  // namespace tf
