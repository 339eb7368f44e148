// The full-screen advert card of the house service, as state: what it shows (for the host to
// draw) and how it takes the input while it is up.
//
// While a card shows, the game gets no touches, no back key and so no pointer events. Hosts
// pass each frame's input through `filter` before handing it to the world (deliverInput in
// ads.h does both), and an interface that reads pointers from elsewhere checks `blocksInput`.
//
// The rules, finger by finger:
//   - a finger the game already holds when the card appears gets one Canceled, as a phone
//     sends when another screen takes over, so no gesture is left half done; then nothing;
//   - a finger that goes down on the card belongs to the card until it lifts, even if the card
//     closes meanwhile: the closing tap never reaches the game, neither its end nor any move;
//   - a finger that goes down and lifts on the card (a tap) closes it; so does the back key,
//     which the game does not see either.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/input/input.h"
#include "platform/math/math.h"

namespace tf {

// What the card shows, in the game's own look; the host lays it out and draws it.
struct AdCard {
    AdKind kind = AdKind::Interstitial;
    std::string title;    // the game's name
    std::string heading;  // "Tip"
    std::string text;     // the tip itself
    std::string footer;   // how to close it
    Color background;     // the whole screen
    Color panel;          // the card on it
    Color titleColor;
    Color textColor;
    Color accent;  // the rule under the title and the footer
};

// A house banner: a strip with one line, on screen while `visible`.
struct AdBannerCard {
    bool visible = false;
    AdPosition position = AdPosition::Bottom;
    AdSize size;
    std::string text;
    Color background, textColor;
};

class AdOverlay {
  public:
    bool showing() const { return card_.has_value(); }
    // The card on screen, or none.
    const AdCard* card() const { return card_ ? &*card_ : nullptr; }
    bool blocksInput() const { return showing(); }
    const AdBannerCard& banner() const { return banner_; }

    // Takes the card's share of a frame's input out of `touches` and `backDown`. True when
    // anything was taken.
    bool filter(std::vector<Touch>& touches, bool& backDown);
    // Filters a copy: for when the game has already seen the input and only the card's
    // closing gesture matters (a host that does not filter).
    void observe(const std::vector<Touch>& touches, bool backDown);

    // The service's side.
    void open(AdCard card);
    void setBanner(AdBannerCard banner) { banner_ = std::move(banner); }
    // The kind of card closed since the last call, once.
    std::optional<AdKind> takeClosed() { return std::exchange(closed_, std::nullopt); }

  private:
    void close();

    std::optional<AdCard> card_;
    std::optional<AdKind> closed_;
    AdBannerCard banner_;
    std::set<int> gameFingers_;  // down, and last seen by the game
    std::set<int> cardFingers_;  // taken by the card until they lift
    std::set<int> tapFingers_;   // went down on the card that is showing
};

}  // namespace tf
