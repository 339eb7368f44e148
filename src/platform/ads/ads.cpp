/*
 * Owns the current advertising service, runs its frame from update() and divides input between the
 * advert card and the game. A host calls deliverInput(), which lets the card take its share first
 * and then gives the world the rest.
 */
#include "platform/ads/ads.h"

#include "platform/ads/ad_overlay.h"
#include "platform/ads/house_ad_service.h"
#include "platform/ads/no_ad_service.h"
#include "platform/core/world.h"

namespace tf {

Ads::Ads(World& world, std::unique_ptr<AdService> service) : world_(world) {
    setService(std::move(service));
}

Ads::~Ads() = default;

void Ads::setService(std::unique_ptr<AdService> service) {
    // A null argument becomes a NoAdService, so service() and overlay() can dereference service_
    // without a check.
    service_ = service ? std::move(service) : std::make_unique<NoAdService>();
    service_->setLog([this](const std::string& line) { world_.log().warn(line); });
    if (auto* house = dynamic_cast<HouseAdService*>(service_.get()))
        house->setEventLog(&world_.events());
}

bool Ads::blocksInput() {
    const AdOverlay* o = overlay();
    return o && o->blocksInput();
}

bool Ads::filterInput(std::vector<Touch>& touches, bool& backDown) {
    // Hosts filter before the frame begins: this input belongs to the next frame.
    filteredFrame_ = world_.frameCount() + 1;
    AdOverlay* o = overlay();
    return o && o->filter(touches, backDown);
}

void Ads::update(float) {
    // Input filtered while the frame count is 41 is marked 42, so an update at count 42 skips
    // observe() and the card does not get the same tap twice.
    if (AdOverlay* o = overlay(); o && o->showing() && filteredFrame_ != world_.frameCount())
        o->observe(world_.input().touches(), world_.input().backKeyDown());
    service_->frame(world_.clock().unscaledDeltaTime());
}

void deliverInput(World& world, std::vector<Touch> touches, bool backDown) {
    if (Ads* ads = world.system<Ads>()) ads->filterInput(touches, backDown);
    world.input().setFrame(std::move(touches), backDown);
}

}  // namespace tf
