// The Ads system: holds the advertising service the run uses and gives it its place in the
// frame. world.system<Ads>()->service() is how the game reaches adverts.
//
// Its update delivers the service's queued events (loaded, failed to load, rewarded, closed),
// in order, after the frame hooks and timed sequences, so the game's handlers run on the main
// thread like any other frame code. The service's own clock is unscaled time: adverts load,
// and cards close, while the game is paused.
//
// Input: while the service shows a full-screen card, the game must get no touches. Hosts hand
// each frame's input to deliverInput() below instead of Input::setFrame; a host that does not
// still lets the card close by a tap (the system then watches the raw touches), but the game
// sees them too.
//
// The service starts as "none" (nothing loads; the headless default); the app picks another
// with --ads before the first scene loads. Replacing it later is safe but drops every advert
// the game holds: their handles turn inert.
#pragma once

#include <memory>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/core/system.h"
#include "platform/input/input.h"

namespace tf {

class World;
class AdOverlay;

class Ads : public System {
  public:
    explicit Ads(World& world, std::unique_ptr<AdService> service = nullptr);
    ~Ads() override;

    AdService& service() { return *service_; }
    void setService(std::unique_ptr<AdService> service);

    // The card of the service, if it has any.
    AdOverlay* overlay() { return service_->overlay(); }
    bool blocksInput();
    // Takes out of a frame's input what belongs to the advert card. True when anything was.
    bool filterInput(std::vector<Touch>& touches, bool& backDown);

    void update(float dt) override;

  private:
    World& world_;
    std::unique_ptr<AdService> service_;
    uint64_t filteredFrame_ = 0;  // the frame whose input went through filterInput
};

// For hosts: gives the world a frame's input, minus what an advert card takes.
void deliverInput(World& world, std::vector<Touch> touches, bool backDown);

}  // namespace tf
