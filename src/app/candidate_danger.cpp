#include "app/candidate_danger.h"

#include <algorithm>
#include <array>
#include <cmath>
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
    // Each moment's crossing points, worked out once for all the rows it reaches, and where
    // along each row the aircraft gets.
    constexpr size_t kKept = 64;
    std::array<float, kKept> keptCrossings, keptAlong;
    std::vector<float> moreCrossings, moreAlong;
    float* crossing = keptCrossings.data();
    float* along = keptAlong.data();
    if (xs.size() > kKept) {
        moreCrossings.resize(xs.size());
        crossing = moreCrossings.data();
    }
    if (rowCount > kKept) {
        moreAlong.resize(rowCount);
        along = moreAlong.data();
    }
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
        bool anyRow = false;
        for (size_t r = 0; r < rowCount; ++r) {
            along[r] = ay + std::clamp(rows[r] - ay, -reach, reach) + scroll * m.s;
            anyRow |= std::abs(m.at.y - along[r]) < wide;
        }
        if (!anyRow) continue;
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
        for (int i = first; i < end; ++i) crossing[i] = across(i);
        // The danger's factors that do not depend on the spot, multiplied in the same order.
        const float soon = m.weight * (horizon - m.s);
        for (size_t r = 0; r < rowCount; ++r) {
            const float az = along[r];
            if (!(std::abs(m.at.y - az) < wide)) continue;
            float* out = danger.data() + r * xs.size();
            const float gapZ = m.at.y - az;
            // A spot out of the radius gets nothing added: zero, which leaves a sum started at
            // zero as it was to the bit. Written so, the loops take no branch per spot.
            if (m.square) {
                for (int i = first; i < end; ++i) {
                    const float d = std::max(std::abs(m.at.x - crossing[i]), std::abs(gapZ));
                    const float add = soon * (m.radius - d + 1);
                    out[i] += d < m.radius ? add : 0.0f;
                }
            } else {
                // The length of the gap, its squares summed across then along.
                const float gapZ2 = gapZ * gapZ;
                for (int i = first; i < end; ++i) {
                    const float gapX = m.at.x - crossing[i];
                    const float d = std::sqrt(gapX * gapX + gapZ2);
                    const float add = soon * (m.radius - d + 1);
                    out[i] += d < m.radius ? add : 0.0f;
                }
            }
        }
    }
}

float dangerAt(std::span<const DangerMoment> moments, const DangerView& view, float row, float x) {
    // What addDanger does for one spot, term by term and in the moments' order; the row is
    // asked first here, as it is the cheaper test and either one failing adds nothing.
    float sum = 0;
    for (const DangerMoment& m : moments) {
        const float reach = view.topSpeed * m.s;
        const float wide = widened(m);
        const float az =
            view.aircraft.y + std::clamp(row - view.aircraft.y, -reach, reach) + view.scroll * m.s;
        if (!(std::abs(m.at.y - az) < wide)) continue;
        const float crossing = view.aircraft.x + std::clamp(x - view.aircraft.x, -reach, reach);
        if (!(crossing > m.at.x - wide) || crossing >= m.at.x + wide) continue;
        const float gapZ = m.at.y - az;
        float d;
        if (m.square) {
            d = std::max(std::abs(m.at.x - crossing), std::abs(gapZ));
        } else {
            const float gapX = m.at.x - crossing;
            d = std::sqrt(gapX * gapX + gapZ * gapZ);
        }
        const float soon = m.weight * (view.horizon - m.s);
        const float add = soon * (m.radius - d + 1);
        sum += d < m.radius ? add : 0.0f;
    }
    return sum;
}

}  // namespace tf
