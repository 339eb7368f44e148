// The four shipped ground and sea vehicles (tanks 3 and 4, gun boats 5 and 6), placed side by
// side by tests/fixtures/ground_vehicles.json: each carries what its steering needs (the kind,
// its turrets, a grab area, wheels only where they steer), six complete cannon sets whose
// firepower rises with every upgrade, and the bought vehicle of a range out-guns the first at
// every upgrade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/physics/collider.h"
#include "support/game_world.h"
#include "vehicles/land_controller.h"
#include "weapons/cannon.h"
#include "weapons/cannon_holder.h"

namespace tf {
namespace {

// Adds up, for each cannon, the damage per shot times the muzzles times the bullets in a row,
// divided by fireRate, so a larger fireRate lowers the result. Power 2 with 2 muzzles,
// bulletsInRow 0 and fireRate 0.5 gives 2 * 2 * 1 / 0.5 = 8: a row of 0 counts as one bullet. A
// cannon without muzzles adds nothing.
double firepower(const CannonHolder& set) {
    double total = 0;
    for (const auto& ref : set.cannons)
        if (const Cannon* c = ref.get())
            total += double(c->power) * double(c->bulletPositions.size()) *
                     double(std::max(1, c->bulletsInRow)) / double(c->fireRate);
    return total;
}

TEST(GroundVehicles, EachCarriesWhatItsSteeringAndGunsNeed) {
    World world;
    test::prepareGameWorld(world);
    std::string error;
    // The layer table must be loaded before the grab check below looks up "Controls" by name.
    ASSERT_TRUE(layers().load(TF_SOURCE_DIR "/assets/layers.json", error)) << error;
    ASSERT_TRUE(loadScene(world, TF_FIXTURES "/ground_vehicles.json", 6, error)) << error;
    struct Case {
        const char* root;
        VehicleType type;
        size_t turrets;
        bool wheels;
    };
    // The order matters: each range's first vehicle comes right before its bought one, and the
    // last loop compares neighbours by index.
    const Case cases[] = {{"T1", VehicleType::Land, 1, true},
                          {"T2", VehicleType::Land, 2, false},
                          {"B1", VehicleType::Water2Cannons, 2, false},
                          {"B2", VehicleType::Water4Cannons, 4, false}};
    std::vector<std::vector<double>> power;
    std::vector<float> life;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        Object* root = world.find(c.root);
        ASSERT_NE(root, nullptr);
        auto* v = root->getComponent<LandController>();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(root->tag(), "Player");
        EXPECT_EQ(v->vehicleType, c.type);
        ASSERT_EQ(v->cannonObjects.size(), c.turrets);
        for (const auto& t : v->cannonObjects) EXPECT_NE(t.get(), nullptr);
        EXPECT_EQ(v->rotateWheels, c.wheels);
        // True only with both front wheels set, so a steering vehicle that lacks one of them
        // fails.
        EXPECT_EQ(v->frontLeftWheel.get() != nullptr && v->frontRightWheel.get() != nullptr,
                  c.wheels);
        // One single collider has to meet all three conditions; a tag on one and a trigger on
        // another do not add up.
        bool grab = false;
        for (const Collider* col : root->getComponentsInChildren<Collider>(true))
            grab = grab || (col->object().compareTag("Controls") && col->isTrigger &&
                            col->object().layer() == layers().byName("Controls"));
        EXPECT_TRUE(grab) << "a trigger tagged and layered \"Controls\"";

        // A failed ASSERT leaves the whole test, so the indexing by upgrade 0 to 5 below always
        // finds six entries.
        ASSERT_EQ(v->cannonHolders.size(), 6u);
        power.emplace_back();
        for (const auto& h : v->cannonHolders) {
            ASSERT_NE(h.get(), nullptr);
            for (const auto& ref : h->cannons) {
                ASSERT_NE(ref.get(), nullptr);
                EXPECT_TRUE(ref->bulletTemplate);
                for (const auto& m : ref->bulletPositions) EXPECT_NE(m.get(), nullptr);
            }
            power.back().push_back(firepower(*h));
        }
        // Strictly greater: an upgrade that only equals the one before it fails.
        for (size_t u = 1; u < 6; ++u) EXPECT_GT(power.back()[u], power.back()[u - 1]) << u;
        life.push_back(v->life);
    }
    // 0 compares T2 with T1 and 2 compares B2 with B1, each at the same upgrade.
    for (size_t first : {0u, 2u})
        for (size_t u = 0; u < 6; ++u) {
            EXPECT_GT(power[first + 1][u], power[first][u]) << cases[first + 1].root << " " << u;
            EXPECT_GT(life[first + 1], life[first]);
        }
}

}  // namespace
}  // namespace tf
