#include "app/candidate_danger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace tf {
namespace {

// Every spot's danger summed over every moment, the way the bot weighed them one by one.
std::vector<float> everyMoment(const std::vector<DangerMoment>& moments, const DangerView& view,
                               const std::vector<float>& rows, const std::vector<float>& xs) {
    std::vector<float> danger(rows.size() * xs.size(), 0);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t i = 0; i < xs.size(); ++i)
            for (const DangerMoment& m : moments) {
                const float reach = view.topSpeed * m.s;
                const float ax =
                    view.aircraft.x + std::clamp(xs[i] - view.aircraft.x, -reach, reach);
                const float az = view.aircraft.y +
                                 std::clamp(rows[r] - view.aircraft.y, -reach, reach) +
                                 view.scroll * m.s;
                const vec2 gap = m.at - vec2{ax, az};
                const float d =
                    m.square ? std::max(std::abs(gap.x), std::abs(gap.y)) : glm::length(gap);
                if (d < m.radius)
                    danger[r * xs.size() + i] +=
                        m.weight * (view.horizon - m.s) * (m.radius - d + 1);
            }
    return danger;
}

// The runs a moment touches give every spot the same danger, to the bit, as a sum over every
// moment: far along a level (large z), near the edges of a radius, with moments exactly on a
// spot's crossing point and spots beyond the aircraft's reach on both sides; spots evenly
// spread (as the bot's are) or not, some on the same place.
TEST(CandidateDanger, EachSpotGetsTheSumOverEveryMomentBitForBit) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int round = 0; round < 300; ++round) {
        const float alongLevel = round % 3 == 0 ? 0.0f : 600 * unit(rng);
        const DangerView view{{20 * unit(rng) - 10, alongLevel + 10 * unit(rng)},
                              3 + 5 * unit(rng),
                              round % 2 ? 2.5f : 0.0f,
                              1.5f};
        const float rowZ = alongLevel + 12 * unit(rng);
        const std::vector<float> rows{rowZ, rowZ + 3, rowZ + 6.5f, rowZ - 1.5f};
        std::vector<float> xs(33);
        const float minX = -10 - unit(rng), maxX = 10 + unit(rng);
        for (size_t i = 0; i < xs.size(); ++i)
            xs[i] = minX + (maxX - minX) * float(i) / float(xs.size() - 1);
        if (round % 5 == 4) {
            // Uneven, bunched to one side, with repeats.
            for (size_t i = 0; i < xs.size(); ++i) {
                const float u = unit(rng);
                xs[i] = minX + (maxX - minX) * u * u;
            }
            xs[3] = xs[4];
            std::sort(xs.begin(), xs.end());
        }
        std::vector<DangerMoment> moments;
        const int count = int(unit(rng) * 80);
        for (int k = 0; k < count; ++k) {
            const float s = 0.05f * float(int(unit(rng) * 25));
            vec2 at{minX + (maxX - minX) * unit(rng), rowZ + 8 * unit(rng) - 4};
            const float radius = k % 4 == 0 ? 5.0f : 1.6f;
            // Some exactly on a spot, or exactly a radius away from one.
            if (k % 7 == 0) at.x = xs[size_t(k) % xs.size()];
            if (k % 11 == 0) at.x = xs[size_t(k) % xs.size()] + radius;
            moments.push_back({at, s, radius, k % 5 == 0 ? 8.0f : 1.0f, k % 3 == 0});
        }
        std::vector<float> danger(rows.size() * xs.size(), 0);
        addDanger(moments, view, rows, xs, danger);
        const std::vector<float> want = everyMoment(moments, view, rows, xs);
        ASSERT_EQ(std::memcmp(danger.data(), want.data(), danger.size() * sizeof(float)), 0)
            << "round " << round;
    }
}

}  // namespace
}  // namespace tf
