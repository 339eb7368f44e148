// The advertising service by the name --ads takes: "none", "house" or "scripted". Unknown
// names give none (the caller reports them), so a typo never picks a service silently.
#pragma once

#include <memory>
#include <string_view>

#include "platform/ads/ad_service.h"

namespace tf {

std::unique_ptr<AdService> makeAdService(std::string_view name);
// The names makeAdService knows, for --help and error messages.
inline constexpr const char* kAdServiceNames = "none|house|scripted";

}  // namespace tf
