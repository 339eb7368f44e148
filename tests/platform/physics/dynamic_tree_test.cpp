#include "platform/physics/dynamic_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

using namespace tf;

// Creates, moves, destroys and rebuilds at random; every box query must find exactly the
// leaves whose fat boxes meet it, and the tree must stay balanced throughout.
TEST(PhysicsDynamicTree, QueriesMatchEveryLeafThroughChurnAndRebuilds) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-50, 50), size(0.1f, 4), unit(0, 1);
    auto randomBox = [&] {
        const vec3 c(pos(rng), pos(rng) * 0.1f, pos(rng));
        const vec3 h(size(rng), size(rng), size(rng));
        return Bounds{c - h, c + h};
    };
    DynamicTree tree;
    std::map<int, int> leafOfUser;  // user -> leaf id
    int nextUser = 0;
    for (int round = 0; round < 3000; ++round) {
        const float r = unit(rng);
        if (r < 0.5f || leafOfUser.size() < 10) {
            leafOfUser[nextUser] = tree.create(randomBox(), nextUser);
            ++nextUser;
        } else if (r < 0.8f) {
            // Half the moves tell which way the leaf went: its box reaches further that way,
            // always around the tight box.
            auto it = std::next(leafOfUser.begin(), long(rng() % leafOfUser.size()));
            const Bounds tight = randomBox();
            const vec3 motion = r < 0.65f ? vec3(pos(rng), pos(rng), pos(rng)) * 0.02f : vec3(0);
            tree.move(it->second, tight, motion);
            const Bounds fat = tree.fatBounds(it->second);
            ASSERT_TRUE(glm::all(glm::lessThanEqual(fat.min, tight.min)) &&
                        glm::all(glm::greaterThanEqual(fat.max, tight.max)))
                << round;
        } else if (r < 0.99f) {
            auto it = std::next(leafOfUser.begin(), long(rng() % leafOfUser.size()));
            tree.destroy(it->second);
            leafOfUser.erase(it);
        } else {
            tree.rebuild();
        }
        tree.maintain();
        ASSERT_EQ(tree.leafCount(), int(leafOfUser.size()));
        ASSERT_LE(tree.height(), 1.45 * std::log2(double(leafOfUser.size()) + 2) + 1) << round;

        if (round % 50 != 0) continue;
        for (int q = 0; q < 20; ++q) {
            const Bounds probe = randomBox();
            std::vector<int> found, want;
            tree.query(probe, [&](int user) {
                found.push_back(user);
                return true;
            });
            for (auto& [user, leaf] : leafOfUser)
                if (tree.fatBounds(leaf).intersects(probe)) want.push_back(user);
            std::sort(found.begin(), found.end());
            ASSERT_EQ(found, want) << round;
        }
    }
}

// A search for some layers meets exactly the leaves of those layers that a search for all
// would meet, through layer changes, moves and rebuilds; so does a ray's.
TEST(PhysicsDynamicTree, SearchesForSomeLayersMeetOnlyTheirLeaves) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-40, 40), size(0.2f, 3);
    auto randomBox = [&] {
        const vec3 c(pos(rng), pos(rng) * 0.1f, pos(rng));
        const vec3 h(size(rng), size(rng), size(rng));
        return Bounds{c - h, c + h};
    };
    DynamicTree tree;
    std::vector<int> leaf;
    std::vector<uint32_t> bits;
    for (int i = 0; i < 400; ++i) {
        bits.push_back(1u << (rng() % 5));
        leaf.push_back(tree.create(randomBox(), i, bits.back()));
    }
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 60; ++i) {
            const size_t k = rng() % leaf.size();
            bits[k] = 1u << (rng() % 5);
            tree.setLayers(leaf[k], bits[k]);
            tree.move(leaf[size_t(rng() % leaf.size())], randomBox(), vec3(0.5f, 0, 0));
        }
        if (round == 3) tree.rebuild();
        for (uint32_t mask : {1u, 2u | 8u, 16u, 0u, ~0u}) {
            const Bounds probe = randomBox();
            std::vector<int> found, want;
            tree.query(
                probe,
                [&](int user) {
                    found.push_back(user);
                    return true;
                },
                mask);
            tree.query(probe, [&](int user) {
                if (bits[size_t(user)] & mask) want.push_back(user);
                return true;
            });
            std::sort(found.begin(), found.end());
            std::sort(want.begin(), want.end());
            EXPECT_EQ(found, want) << round << " " << mask;

            // A ray through the whole field, for the mask and for everything in one walk.
            std::array<float, 2> reach{INFINITY, INFINITY};
            std::vector<int> rayFound, rayWant;
            tree.rayCastEach<2>(vec3(-50, 0, pos(rng)), vec3(1, 0, 0), reach, {mask, ~0u},
                                [&](int user, uint32_t meets) {
                                    if (meets & 1u) rayFound.push_back(user);
                                    if ((meets & 2u) && (bits[size_t(user)] & mask))
                                        rayWant.push_back(user);
                                });
            EXPECT_EQ(rayFound, rayWant) << round << " " << mask;
        }
    }
}

// Where a ray from o along unit d enters box b, by an independent test (no entry: -1).
static double treeRayEntry(const Bounds& b, vec3 o, vec3 d) {
    double lo = 0, hi = INFINITY;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) {
            if (o[i] < b.min[i] || o[i] > b.max[i]) return -1.0;
            continue;
        }
        double t1 = (double(b.min[i]) - o[i]) / d[i], t2 = (double(b.max[i]) - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        lo = std::max(lo, t1);
        hi = std::min(hi, t2);
    }
    return lo <= hi ? lo : -1.0;
}

// A ray meets exactly the leaves whose fat boxes it crosses within its reach, whichever axes it
// runs along (each pattern has a walk of its own), and a reach shortened during the walk keeps
// every leaf that starts within it.
TEST(PhysicsDynamicTree, RaysMeetTheLeavesTheyCrossAlongEveryPatternOfAxes) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-30, 30), size(0.2f, 3);
    DynamicTree tree;
    std::vector<Bounds> fat;
    for (int i = 0; i < 300; ++i) {
        const vec3 c(pos(rng), pos(rng), pos(rng)), h(size(rng), size(rng), size(rng));
        const int leaf = tree.create(Bounds{c - h, c + h}, i, 1u << (i % 3));
        fat.push_back(tree.fatBounds(leaf));
    }
    tree.rebuild();
    const auto entry = treeRayEntry;
    const vec3 directions[] = {{1, 0, 0},  {0, -1, 0}, {0, 0, 1}, {1, 1, 0},
                               {-1, 0, 1}, {0, 1, -1}, {1, -2, 3}};
    for (vec3 d : directions) {
        d = glm::normalize(d);
        for (int r = 0; r < 40; ++r) {
            const vec3 o(pos(rng), pos(rng), pos(rng));
            std::vector<int> met, want;
            std::array<float, 1> reach{INFINITY};
            tree.rayCastEach<1>(o, d, reach, {3u},
                                [&](int user, uint32_t) { met.push_back(user); });
            for (int i = 0; i < int(fat.size()); ++i)
                if (i % 3 != 2 && entry(fat[size_t(i)], o, d) >= 0) want.push_back(i);
            std::sort(met.begin(), met.end());
            EXPECT_EQ(met, want) << d.x << " " << d.y << " " << d.z;

            // Shortened to the nearest entry as leaves are met: the nearest is still met.
            double nearest = INFINITY;
            for (int i : want) nearest = std::min(nearest, entry(fat[size_t(i)], o, d));
            std::array<float, 1> shrinking{INFINITY};
            double nearestMet = INFINITY;
            tree.rayCastEach<1>(o, d, shrinking, {3u}, [&](int user, uint32_t) {
                const double t = entry(fat[size_t(user)], o, d);
                nearestMet = std::min(nearestMet, t);
                shrinking[0] = std::min(shrinking[0], float(t) + 1e-3f);
            });
            EXPECT_EQ(nearestMet, nearest);
        }
    }
}

// Ray walks of a tree that stands still go through its four-wide copy, made after some casts;
// one that changes is walked as it is until it has stood still again. Either way every cast
// meets exactly the leaves it crosses, on the layers each of two searches looks for, and the
// nearest of them within a reach shortened as leaves are met: a copy left stale by a move, a
// new leaf, a removal or a rebuild would miss or invent some.
TEST(PhysicsDynamicTree, RaysMeetTheSameLeavesThroughTheWideCopyAndAfterChanges) {
    std::mt19937 rng(21);
    std::uniform_real_distribution<float> pos(-30, 30), size(0.2f, 3), unit(-1, 1);
    auto randomBox = [&] {
        const vec3 c(pos(rng), pos(rng) * 0.2f, pos(rng)), h(size(rng), size(rng), size(rng));
        return Bounds{c - h, c + h};
    };
    DynamicTree tree;
    std::vector<int> leafOf;       // by user; -1: removed
    std::vector<uint32_t> bitsOf;  // by user
    auto add = [&] {
        bitsOf.push_back(1u << (leafOf.size() % 3));
        leafOf.push_back(tree.create(randomBox(), int(leafOf.size()), bitsOf.back()));
    };
    for (int i = 0; i < 240; ++i) add();
    const std::array<uint32_t, 2> masks{1u, 2u | 4u};
    const vec3 directions[] = {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}, {1, 0, 1}, {2, -1, 3}};
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        // Something changes between rounds (none before the first).
        if (round == 1) tree.move(leafOf[7], randomBox(), vec3(1, 0, 0));
        if (round == 2) add();
        if (round == 3) {
            tree.destroy(leafOf[11]);
            leafOf[11] = -1;
        }
        if (round == 4) tree.rebuild();
        if (round == 5) tree.setLayers(leafOf[13], bitsOf[13] = 4u);
        for (int cast = 0; cast < 150; ++cast) {
            const vec3 d = glm::normalize(directions[size_t(cast) % std::size(directions)] +
                                          (cast % 2 ? vec3(0) : vec3(unit(rng), 0, 0)));
            const vec3 o(pos(rng), pos(rng) * 0.2f, pos(rng));
            std::array<std::vector<int>, 2> met, want;
            std::array<double, 2> nearestMet{INFINITY, INFINITY}, nearest{INFINITY, INFINITY};
            std::array<float, 2> reach{INFINITY, INFINITY};
            tree.rayCastEach<2>(o, d, reach, masks, [&](int user, uint32_t meets) {
                const double t = treeRayEntry(tree.fatBounds(leafOf[size_t(user)]), o, d);
                for (size_t k = 0; k < 2; ++k) {
                    if (!(meets >> k & 1u)) continue;
                    met[k].push_back(user);
                    nearestMet[k] = std::min(nearestMet[k], t);
                    if (k == 1) reach[k] = std::min(reach[k], float(t) + 1e-3f);
                }
            });
            for (size_t u = 0; u < leafOf.size(); ++u) {
                if (leafOf[u] < 0) continue;
                const double t = treeRayEntry(tree.fatBounds(leafOf[u]), o, d);
                for (size_t k = 0; k < 2; ++k)
                    if (t >= 0 && (bitsOf[u] & masks[k])) {
                        want[k].push_back(int(u));
                        nearest[k] = std::min(nearest[k], t);
                    }
            }
            std::sort(met[0].begin(), met[0].end());
            ASSERT_EQ(met[0], want[0]) << cast;
            ASSERT_EQ(nearestMet[1], nearest[1]) << cast;
        }
    }
}
