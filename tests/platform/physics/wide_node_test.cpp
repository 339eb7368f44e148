#include "platform/physics/wide_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <random>

namespace tf {
namespace {

uint32_t wideNodeTestBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

template <int Parallel>
void expectWideLanesAgree(const WideNode& n, const WideRay& ray, float maxT) {
    float enter[4], leave[4], enterPortable[4], leavePortable[4];
    const uint32_t met = rayLanes<Parallel>(n, ray, maxT, enter, leave);
    const uint32_t portable =
        rayLanesPortable<Parallel>(n, ray, maxT, enterPortable, leavePortable);
    ASSERT_EQ(met, portable) << "axes along the ray " << Parallel;
    for (int lane = 0; lane < n.count; ++lane) {
        EXPECT_EQ(wideNodeTestBits(enter[lane]), wideNodeTestBits(enterPortable[lane])) << lane;
        EXPECT_EQ(wideNodeTestBits(leave[lane]), wideNodeTestBits(leavePortable[lane])) << lane;
    }
}

// The four-lane test the ray walks use is, lane by lane and bit for bit, the portable one that
// hosts without vector operations run (the browser build): over boxes and rays at random, every
// pattern of axes along the ray, reaches cut short or unlimited, inverted boxes and boxes
// holding infinities, NaNs and signed zeros.
TEST(PhysicsWideNode, TheVectorTestOfFourBoxesIsThePortableOneToTheBit) {
    std::mt19937 rng(8);
    std::uniform_real_distribution<float> pos(-20, 20), size(0, 6), unit(-1, 1);
    const float odd[] = {INFINITY, -INFINITY, NAN, 0.0f, -0.0f};
    for (int round = 0; round < 4000; ++round) {
        WideNode n;
        n.count = 1 + int(rng() % 4);
        for (int lane = 0; lane < 4; ++lane) {
            n.child[lane] = ~lane;
            for (int axis = 0; axis < 3; ++axis) {
                const float c = pos(rng), h = size(rng);
                const bool inverted = round % 7 == 0;
                n.lo[axis][lane] = inverted ? c + h : c - h;
                n.hi[axis][lane] = inverted ? c - h : c + h;
                if (rng() % 40 == 0) n.lo[axis][lane] = odd[rng() % std::size(odd)];
                if (rng() % 40 == 0) n.hi[axis][lane] = odd[rng() % std::size(odd)];
            }
        }
        const int parallel = round % 8;
        vec3 d(unit(rng), unit(rng), unit(rng));
        for (int i = 0; i < 3; ++i)
            if (parallel >> i & 1) d[i] = 0;
        if (parallel == 7) d = vec3(0, 1, 0);  // the pattern alone is what the test reads
        d = glm::normalize(d);
        WideRay ray{vec3(pos(rng), pos(rng), pos(rng)), vec3(0)};
        for (int i = 0; i < 3; ++i) ray.inv[i] = (parallel >> i & 1) ? 0 : 1 / d[i];
        const float maxT = round % 3 == 0 ? INFINITY : size(rng) * 5;
        SCOPED_TRACE(round);
        switch (parallel) {
            case 0:
                expectWideLanesAgree<0>(n, ray, maxT);
                break;
            case 1:
                expectWideLanesAgree<1>(n, ray, maxT);
                break;
            case 2:
                expectWideLanesAgree<2>(n, ray, maxT);
                break;
            case 3:
                expectWideLanesAgree<3>(n, ray, maxT);
                break;
            case 4:
                expectWideLanesAgree<4>(n, ray, maxT);
                break;
            case 5:
                expectWideLanesAgree<5>(n, ray, maxT);
                break;
            case 6:
                expectWideLanesAgree<6>(n, ray, maxT);
                break;
            default:
                expectWideLanesAgree<7>(n, ray, maxT);
        }
    }
}

}  // namespace
}  // namespace tf
