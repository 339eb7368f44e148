// A house advert card covers the whole screen while it shows, over the scene and its
// interface.
#include <gtest/gtest.h>

#include "gui/gui_world.h"
#include "hosts/desktop/desktop_host.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/ads.h"
#include "platform/ads/make_ad_service.h"

namespace tf {
namespace {

TEST(AdvertCard, CoversTheScreenWhileItShows) {
    auto world = test::guiWorld("gui_pixels.json");
    world->system<Ads>()->setService(makeAdService("house"));
    AdOverlay* overlay = world->system<Ads>()->overlay();
    ASSERT_NE(overlay, nullptr);
    AdCard card;
    card.title = "THREE FRONTS";
    card.text = "A tip";
    card.background = {0, 0.25f, 0, 1};
    card.panel = {0.5f, 0, 0, 1};
    overlay->open(card);

    const test::WindowShot window = test::windowShot(*world, 2, "tf_gui_ad");
    ASSERT_TRUE(window.opened);
    ASSERT_TRUE(window.written);

    const ScreenPixels& shot = window.pixels;
    // The corners are the card's background, where the scene had sky and a panel.
    for (auto [x, y] : {std::pair{2, 2}, {477, 2}, {2, 797}, {410, 730}}) {
        const uint8_t* c = shot.at(x, y);
        EXPECT_EQ(c[0], 0) << x << "," << y;
        EXPECT_NEAR(c[1], 64, 1) << x << "," << y;
        EXPECT_EQ(c[2], 0) << x << "," << y;
    }
    // The red box in the middle is hidden by the card's panel, which is red too, but darker.
    const uint8_t* middle = shot.at(240, 400);
    EXPECT_NEAR(middle[0], 128, 2);
}

}  // namespace
}  // namespace tf
