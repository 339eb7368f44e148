#include "app/candidate_danger.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace tf {

namespace {

// Rounding can put a distance a hair on the other side of what a test with other terms says:
// the runs are found with room to spare for coordinates of any size, and every spot in them
// is tested exactly as before.
float widened(const DangerMoment& m) {
    return m.radius + 1e-3f * (1 + m.radius + std::abs(m.at.x) + std::abs(m.at.y));
}

}  // namespace

// The first i in [lo, hi) where `holds` does (hi if none), for a test that fails and then holds
// along the spots, walked to from `from`: a guess near it makes the walk short, a poor one only
// longer.
template <class Test>
int firstWhere(int lo, int hi, int from, const Test& holds) {
    int i = std::clamp(from, lo, hi);
    while (i > lo && holds(i - 1)) --i;
    while (i < hi && !holds(i)) ++i;
    return i;
}

void addDanger(std::span<const DangerMoment> moments, const DangerView& view,
               std::span<const float> rows, std::span<const float> xs, std::span<float> danger) {
    const int count = int(xs.size());
    if (count == 0 || rows.empty()) return;
    // Read once into locals: the sums written below could otherwise be taken for them.
    const float ax = view.aircraft.x, ay = view.aircraft.y;
    const float topSpeed = view.topSpeed, scroll = view.scroll, horizon = view.horizon;
    const float* x = xs.data();
    const size_t rowCount = rows.size();
    // The sums are made in rows of whole fours of spots: a run is added over from its first
    // spot in fours, and the spots past it in its last four get nothing added, since they lie
    // further across than the widened radius (far wider than any rounding), so out of the
    // radius. The fours past the last spot have crossing points at infinity. Four at a time,
    // the loops need no odd spots at their ends.
    constexpr int kLanes = 4;
    const size_t stride = size_t(count + kLanes - 1);
    // Each moment's crossing points, worked out once for all the rows it reaches; where along
    // each row the aircraft gets, and the rows the moment reaches.
    constexpr size_t kKept = 64;
    std::array<float, kKept + kLanes> keptCrossings;
    std::array<float, kKept> keptAlong;
    std::array<size_t, kKept> keptHit;
    std::array<float, kKept*(kKept + kLanes)> keptSums;
    std::vector<float> moreCrossings, moreAlong, moreSums;
    std::vector<size_t> moreHit;
    float* crossing = keptCrossings.data();
    float* along = keptAlong.data();
    size_t* hit = keptHit.data();
    float* sums = keptSums.data();
    if (stride > keptCrossings.size()) {
        moreCrossings.resize(stride);
        crossing = moreCrossings.data();
    }
    if (rowCount > kKept) {
        moreAlong.resize(rowCount);
        along = moreAlong.data();
        moreHit.resize(rowCount);
        hit = moreHit.data();
    }
    if (rowCount * stride > keptSums.size()) {
        moreSums.resize(rowCount * stride);
        sums = moreSums.data();
    }
    for (size_t r = 0; r < rowCount; ++r)
        std::copy_n(danger.data() + r * xs.size(), xs.size(), sums + r * stride);
    for (size_t i = size_t(count); i < stride; ++i)
        crossing[i] = std::numeric_limits<float>::infinity();
    // Where a crossing point lies among the spots, as a first guess for the walks: spots evenly
    // spread (the bot's) put it on the place or next to it.
    const float firstX = x[0];
    const float spacing = count > 1 ? (x[count - 1] - firstX) / float(count - 1) : 0.0f;
    auto guess = [&](float at) {
        const float g = (at - firstX) / spacing;
        if (!(g > 0)) return 0;  // also NaN, and no spacing
        return g >= float(count) ? count : int(g);
    };
    for (const DangerMoment& moment : moments) {
        const DangerMoment m = moment;
        const float reach = topSpeed * m.s;
        const float wide = widened(m);
        // The rows first: a moment that reaches none adds nothing anywhere.
        size_t hits = 0;
        for (size_t r = 0; r < rowCount; ++r) {
            along[r] = ay + std::clamp(rows[r] - ay, -reach, reach) + scroll * m.s;
            if (std::abs(m.at.y - along[r]) < wide) hit[hits++] = r;
        }
        if (hits == 0) continue;
        // Where the aircraft gets on the way to a spot: as far as its reach takes it.
        auto across = [&](int i) { return ax + std::clamp(x[i] - ax, -reach, reach); };
        // The run of spots whose crossing point lies within the radius across: from the first
        // one past the left edge of the radius to the first one past its right edge. Spots
        // beyond the reach share one crossing point, so the ends are asked first.
        const float left = m.at.x - wide, right = m.at.x + wide;
        auto pastLeft = [&](int i) { return across(i) > left; };
        auto pastRight = [&](int i) { return across(i) >= right; };
        int first;
        if (pastLeft(0))
            first = 0;
        else if (!pastLeft(count - 1))
            continue;
        else
            first = firstWhere(1, count - 1, guess(left), pastLeft);
        int end;
        if (pastRight(first))
            continue;
        else if (!pastRight(count - 1))
            end = count;
        else
            end = firstWhere(first + 1, count - 1, guess(right), pastRight);
        const int stop = first + (end - first + kLanes - 1) / kLanes * kLanes;
        for (int i = first; i < std::min(stop, count); ++i) crossing[i] = across(i);
        // The danger's factors that do not depend on the spot, multiplied in the same order.
        const float soon = m.weight * (horizon - m.s);
        for (size_t h = 0; h < hits; ++h) {
            const size_t r = hit[h];
            float* out = sums + r * stride;
            const float gapZ = m.at.y - along[r];
            // A spot out of the radius gets nothing added: zero, which leaves a sum started at
            // zero as it was to the bit. Written so, the loops take no branch per spot.
            if (m.square) {
                for (int b = first; b < stop; b += kLanes)
                    for (int i = b; i < b + kLanes; ++i) {
                        const float d = std::max(std::abs(m.at.x - crossing[i]), std::abs(gapZ));
                        const float add = soon * (m.radius - d + 1);
                        out[i] += d < m.radius ? add : 0.0f;
                    }
            } else {
                // The length of the gap, its squares summed across then along.
                const float gapZ2 = gapZ * gapZ;
                for (int b = first; b < stop; b += kLanes)
                    for (int i = b; i < b + kLanes; ++i) {
                        const float gapX = m.at.x - crossing[i];
                        const float d = std::sqrt(gapX * gapX + gapZ2);
                        const float add = soon * (m.radius - d + 1);
                        out[i] += d < m.radius ? add : 0.0f;
                    }
            }
        }
    }
    for (size_t r = 0; r < rowCount; ++r)
        std::copy_n(sums + r * stride, xs.size(), danger.data() + r * xs.size());
}

}  // namespace tf
