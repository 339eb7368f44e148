// The danger the bot weighs at each candidate spot, from the moments a threat comes within the
// aircraft's reach. The spots lie in rows across the view. A moment can only touch the spots
// whose way there passes within its radius, and along a row those are one run of neighbours
// (where the aircraft gets to across is never further left for a spot further right, and does
// not depend on the row): each moment finds that run once, by halving, and adds its danger to
// it in each row it reaches, so the weighing costs about the moments plus the spots, not their
// product. Each spot's danger is summed in the moments' order with the same arithmetic
// as a sum over every moment, so it is the same number to the last bit.
#pragma once

#include <span>

#include "platform/math/math.h"

namespace tf {

struct DangerMoment {
    vec2 at;  // where the threat is (x, z)
    float s;  // seconds ahead
    float radius;
    float weight;
    bool square;  // a body's reach is a square about it, a shot's a circle
};

struct DangerView {
    vec2 aircraft;   // where the aircraft is now (x, z)
    float topSpeed;  // how far it gets per second ahead, either way
    float scroll;    // how far the view carries it along per second
    float horizon;   // a moment s seconds ahead weighs (horizon - s)
};

// Adds to danger[r * xs.size() + i] what the moments bring to the spot at (xs[i], rows[r]);
// xs never decrease, and danger holds sums started at zero (no -0).
void addDanger(std::span<const DangerMoment> moments, const DangerView& view,
               std::span<const float> rows, std::span<const float> xs, std::span<float> danger);

}  // namespace tf
