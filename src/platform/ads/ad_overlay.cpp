/*
 * Keeps the advert card's state and splits each frame's touches between the card and the game.
 * `filter` remembers fingers from call to call, so it needs every frame's input, including frames
 * without a card. `close` notes the kind of card for takeClosed to hand out once.
 */
#include "platform/ads/ad_overlay.h"

#include <utility>

namespace tf {

void AdOverlay::open(AdCard card) {
    card_ = std::move(card);
    tapFingers_.clear();
}

void AdOverlay::close() {
    if (!card_) return;
    closed_ = card_->kind;
    card_.reset();
    tapFingers_.clear();
}

bool AdOverlay::filter(std::vector<Touch>& touches, bool& backDown) {
    bool took = false;
    bool closeNow = false;
    if (backDown && showing()) {
        backDown = false;
        took = true;
        closeNow = true;
    }
    std::vector<Touch> kept;
    kept.reserve(touches.size());
    for (Touch t : touches) {
        const int id = t.fingerId;
        const bool lifts = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (showing() && gameFingers_.erase(id)) {
            // The game loses this finger now; the rest of its gesture belongs to the card.
            if (!lifts) cardFingers_.insert(id);
            t.phase = TouchPhase::Canceled;
            kept.push_back(t);
            took = true;
            continue;
        }
        if (showing() && !cardFingers_.contains(id)) {
            cardFingers_.insert(id);
            // A finger first seen here in mid-gesture belongs to the card but is no tap, so
            // lifting it does not close the card.
            if (t.phase == TouchPhase::Began) tapFingers_.insert(id);
        }
        if (cardFingers_.contains(id)) {
            took = true;
            if (lifts) {
                cardFingers_.erase(id);
                if (t.phase == TouchPhase::Ended && tapFingers_.erase(id)) closeNow = true;
                tapFingers_.erase(id);
            }
            continue;
        }
        if (lifts)
            gameFingers_.erase(id);
        else
            gameFingers_.insert(id);
        kept.push_back(t);
    }
    touches.swap(kept);
    // Closing waits until the loop ends, so the frame's remaining touches are still judged with
    // the card showing.
    if (closeNow) close();
    return took;
}

void AdOverlay::observe(const std::vector<Touch>& touches, bool backDown) {
    std::vector<Touch> copy = touches;
    filter(copy, backDown);
}

}  // namespace tf
