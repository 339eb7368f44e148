/*
 * Creates a new service from its name by exact, case-sensitive match, so "House" gives null and
 * the caller must check the result.
 */
#include "platform/ads/make_ad_service.h"

#include "platform/ads/house_ad_service.h"
#include "platform/ads/no_ad_service.h"
#include "platform/ads/scripted_ad_service.h"

namespace tf {

std::unique_ptr<AdService> makeAdService(std::string_view name) {
    if (name == "none") return std::make_unique<NoAdService>();
    if (name == "house") return std::make_unique<HouseAdService>();
    if (name == "scripted") return std::make_unique<ScriptedAdService>();
    return nullptr;
}

}  // namespace tf
