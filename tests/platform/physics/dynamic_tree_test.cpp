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
