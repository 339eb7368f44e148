// A world with the Ads system on a chosen service, and a subscriber that writes the rewarded
// video's events, with the frame each arrived in, the way the game's manager hears them.
#pragma once

#include <string>
#include <vector>

#include "platform/ads/ads.h"
#include "platform/ads/make_ad_service.h"
#include "platform/core/world.h"
#include "support/frame_stepper.h"

namespace tf::test {

struct VideoListener : Component {
    std::vector<std::string> heard;

    void listen(RewardedVideoAd& v) {
        auto note = [this](std::string what) {
            heard.push_back(what + " @" + std::to_string(world().frameCount()));
        };
        v.loaded.subscribe([note] { note("loaded"); }, anchor());
        v.failedToLoad.subscribe([note](const std::string& m) { note("failed: " + m); }, anchor());
        v.rewarded.subscribe(
            [note](const std::string& type, double amount) {
                note("rewarded " + std::to_string(int(amount)) + " " + type);
            },
            anchor());
        v.closed.subscribe([note] { note("closed"); }, anchor());
    }
};

struct AdScene : FrameStepper {
    World w;
    TouchTracker fingers;
    Ads* ads;

    explicit AdScene(const char* service) : FrameStepper(w, &fingers) {
        w.log().setQuiet(true);
        w.events().setRecording(true);
        ads = &w.addSystem<Ads>(w, makeAdService(service));
    }
    std::string at(int framesAhead) const {
        return " @" + std::to_string(w.frameCount() + uint64_t(framesAhead));
    }
};

}  // namespace tf::test
