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

void addDanger(std::span<const DangerMoment> moments, const DangerView& view,
               std::span<const float> rows, std::span<const float> xs, std::span<float> danger) {
    const int count = int(xs.size());
    // Each moment's crossing points, worked out once for all the rows it reaches.
    constexpr size_t kKept = 64;
    std::array<float, kKept> kept;
    std::vector<float> more;
    float* crossing = kept.data();
    if (xs.size() > kKept) {
        more.resize(xs.size());
        crossing = more.data();
    }
    for (const DangerMoment& m : moments) {
        const float reach = view.topSpeed * m.s;
        // Where the aircraft gets on the way to a spot: as far as its reach takes it.
        auto across = [&](int i) {
            return view.aircraft.x + std::clamp(xs[size_t(i)] - view.aircraft.x, -reach, reach);
        };
        // The run of spots whose crossing point lies within the radius across: from the first
        // one past the left edge of the radius to the first one past its right edge.
        const float wide = widened(m);
        const float left = m.at.x - wide, right = m.at.x + wide;
        int lo = 0, hi = count;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (across(mid) > left)
                hi = mid;
            else
                lo = mid + 1;
        }
        const int first = lo;
        hi = count;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (across(mid) >= right)
                hi = mid;
            else
                lo = mid + 1;
        }
        const int end = lo;
        if (first == end) continue;
        for (int i = first; i < end; ++i) crossing[i] = across(i);
        // The danger's factors that do not depend on the spot, multiplied in the same order.
        const float soon = m.weight * (view.horizon - m.s);
        for (size_t r = 0; r < rows.size(); ++r) {
            const float az = view.aircraft.y +
                             std::clamp(rows[r] - view.aircraft.y, -reach, reach) +
                             view.scroll * m.s;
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

}  // namespace tf
