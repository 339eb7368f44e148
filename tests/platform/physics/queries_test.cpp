/*
 * Checks the physics world's ray, line and overlap queries in two ways. Random scenes are asked
 * the same question through the world and through a plain loop over the colliders, or through one
 * joint call and two separate ones, and the answers must agree. Small hand-placed scenes then pin
 * down distances, normals, masks and edge cases with known numbers. Every test builds its own
 * PhysicsScene, so none leaves state for the next. Only the last test runs steps; in the others a
 * query must notice moved, relayered or switched-off colliders by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "physics_scene.h"
#include "platform/data/layers.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ray_cast.h"

using namespace tf;
using tf::test::PhysicsScene;

namespace {

// Random colliders of every kind, turned and scaled, some on children of turned parents, on
// a few layers, some triggers.
std::vector<Collider*> randomScene(PhysicsScene& s, std::mt19937& rng, int count, float spread) {
    std::uniform_real_distribution<float> pos(-spread, spread), unit(0, 1), angle(0, 360);
    std::vector<Collider*> all;
    for (int i = 0; i < count; ++i) {
        Object* parent = nullptr;
        // About three colliders in ten get a parent. Its scale is the same on all axes, so a child
        // turned against it is not sheared.
        if (unit(rng) < 0.3f) {
            parent = &s.object("P" + std::to_string(i), vec3(pos(rng), pos(rng), pos(rng)));
            parent->transform().setRotation(fromEuler(vec3(angle(rng), angle(rng), angle(rng))));
            parent->transform().setLocalScale(vec3(0.5f + unit(rng)));
        }
        Object& o = s.object("C" + std::to_string(i), vec3(pos(rng), pos(rng), pos(rng)), parent);
        o.transform().setRotation(fromEuler(vec3(angle(rng), angle(rng), angle(rng))));
        o.transform().setLocalScale(vec3(0.5f + unit(rng), 0.5f + unit(rng), 0.5f + unit(rng)));
        o.setLayer(int(unit(rng) * 4));  // 0..3, and 2 is "Ignore Raycast"
        Collider* c = nullptr;
        switch (i % 3) {
            case 0: {
                auto& k = o.addComponent<SphereCollider>();
                k.radius = 0.2f + unit(rng);
                c = &k;
                break;
            }
            case 1: {
                auto& k = o.addComponent<BoxCollider>();
                k.size = vec3(0.2f + 2 * unit(rng), 0.2f + 2 * unit(rng), 0.2f + 2 * unit(rng));
                c = &k;
                break;
            }
            default: {
                auto& k = o.addComponent<CapsuleCollider>();
                k.radius = 0.1f + 0.5f * unit(rng);
                // Heights from 0 to 3 against radii from 0.1 to 0.6 include capsules shorter than
                // their two round caps.
                k.height = 3 * unit(rng);
                // Only i = 2, 5, 8... reach this case, and i % 3 is 2 for all of them, so the
                // remainder by 7 is taken first to vary the axis: i = 2, 5, 8, 11, 14 give 2, 2,
                // 1, 1, 0.
                k.direction = CapsuleAxis(i % 7 % 3);
                c = &k;
                break;
            }
        }
        // Puts the shape up to half a unit off the object's origin in x and z, so the object's
        // turn and scale also move the shape.
        c->center = vec3(unit(rng) - 0.5f, 0, unit(rng) - 0.5f);
        c->isTrigger = unit(rng) < 0.3f;
        all.push_back(c);
    }
    return all;
}

// What a query must find, looked for without the broadphase: every collider in
// registration order.
std::optional<RaycastHit> bruteRay(const std::vector<Collider*>& all, vec3 o, vec3 d, float max,
                                   LayerMask mask) {
    // The nearest hit so far. The strict comparison below keeps the earlier collider of `all` when
    // two distances are equal. `d` must not be zero, since it is divided by its length.
    std::optional<RaycastHit> best;
    d /= glm::length(d);  // as the world does with any direction it is given
    for (Collider* c : all) {
        // Enabled state and layer are read anew on each call, so the same `all` stays usable after
        // the test switches colliders off.
        if (!c->inPhysics() || !mask.contains(c->object().layer())) continue;
        if (auto h = rayCast(c->worldShape(), o, d, max))
            if (!best || h->distance < best->distance)
                best = RaycastHit{c, o + d * h->distance, h->distance, h->normal};
    }
    return best;
}

// Returns the matches in the order of `all`. The test compares whole vectors, so overlapCapsule
// must give registration order too, not just the same set.
std::vector<Collider*> bruteCapsule(const std::vector<Collider*>& all, vec3 a, vec3 b, float r,
                                    LayerMask mask) {
    std::vector<Collider*> out;
    const Shape probe = Shape::capsule(a, b, r);
    for (Collider* c : all)
        if (c->inPhysics() && mask.contains(c->object().layer()) &&
            overlaps(probe, c->worldShape()))
            out.push_back(c);
    return out;
}

}  // namespace

TEST(PhysicsQueries, AgreeWithBruteForceOnRandomScenes) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-8, 8), unit(0, 1);
    // The middle mask holds layers 1 and 3. randomScene uses layers 0 to 3, so each mask has
    // colliders to find.
    const LayerMask masks[] = {Layers::defaultRaycastMask(), LayerMask{0b1010}, LayerMask::all()};
    int hits = 0, overlapsFound = 0;
    for (int scene = 0; scene < 3; ++scene) {
        PhysicsScene s;
        auto all = randomScene(s, rng, 150, 6);
        for (int round = 0; round < 2; ++round) {
            for (int q = 0; q < 200; ++q) {
                // Masks go round by 3 and lengths by 4, so every 12 queries cover each pairing of
                // the two.
                const LayerMask mask = masks[q % 3];
                const vec3 o(pos(rng), pos(rng), pos(rng));
                // Aimed into the scene, so that most long rays meet something.
                const vec3 d = glm::normalize(vec3(pos(rng), pos(rng), pos(rng)) * 0.7f - o);
                // Half a unit seldom reaches anything, while INFINITY checks that an unlimited ray
                // works in the same walk.
                const float lengths[] = {0.5f, 4, 30, INFINITY};
                const float len = lengths[q % 4];
                const auto got = s.physics.raycast(o, d, len, mask);
                const auto want = bruteRay(all, o, d, len, mask);
                ASSERT_EQ(got.has_value(), want.has_value()) << scene << " ray " << q;
                if (got) {
                    ++hits;
                    EXPECT_EQ(got->collider, want->collider) << scene << " ray " << q;
                    // The distance may differ by a few units in the last place, but the collider
                    // above must be the very same one.
                    EXPECT_FLOAT_EQ(got->distance, want->distance);
                    EXPECT_NEAR(glm::length(got->normal), 1, 1e-4f);
                }
                // The capsule starts at the ray's origin and follows its direction for 1 to 7
                // units, with a radius from 0.1 to 2.1.
                const vec3 b = o + d * (1 + 6 * unit(rng));
                const float r = 0.1f + 2 * unit(rng);
                const auto found = s.physics.overlapCapsule(o, b, r, mask);
                EXPECT_EQ(found, bruteCapsule(all, o, b, r, mask)) << scene << " capsule " << q;
                overlapsFound += int(found.size());
            }
            // Move a third of the scene by its transforms, switch some off, then ask again.
            for (size_t i = 0; i < all.size(); i += 3)
                all[i]->transform().setPosition(vec3(pos(rng), pos(rng), pos(rng)));
            // Takes indices 1, 11 and so on up to 141, 15 of the 150. Nothing switches them on
            // again, so the second round runs without them. No step follows the changes, so the
            // next query must take them in.
            for (size_t i = 1; i < all.size(); i += 10) all[i]->setEnabled(false);
        }
    }
    // The scenes are dense enough for the comparison to mean something.
    EXPECT_GT(hits, 500);
    // Counts colliders found, not queries, so one wide capsule can add many.
    EXPECT_GT(overlapsFound, 1000);
}

TEST(PhysicsQueries, LinecastEachAnswersAsSeparateLinecastsDo) {
    // One walk for two masks must not let one search's nearest hit cut the other's short, nor
    // bring in a collider the other's own walk would have passed by: hits, points and normals
    // are compared bit for bit. Masks overlap, coincide, or one is empty.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-8, 8), unit(0, 1);
    // In order: layer 0 against layers 1 and 3, nothing shared; layer 3 alone against 0 and 3, one
    // shared; the same mask twice; an empty mask against all.
    const std::pair<LayerMask, LayerMask> masks[] = {
        {LayerMask{0b0001}, LayerMask{0b1010}},
        {LayerMask{0b1000}, LayerMask{0b1001}},
        {Layers::defaultRaycastMask(), Layers::defaultRaycastMask()},
        {LayerMask{0}, LayerMask::all()}};
    // Two misses agree, and a hit never agrees with a miss. The floats are compared with plain ==,
    // without tolerance.
    auto same = [](const std::optional<RaycastHit>& got, const std::optional<RaycastHit>& want) {
        if (got.has_value() != want.has_value()) return false;
        return !got || (got->collider == want->collider && got->distance == want->distance &&
                        got->point == want->point && got->normal == want->normal);
    };
    int hits[2] = {0, 0};
    for (int scene = 0; scene < 2; ++scene) {
        PhysicsScene s;
        auto all = randomScene(s, rng, 150, 6);
        for (int q = 0; q < 400; ++q) {
            const auto [first, second] = masks[q % 4];
            // Every fifth line drops 30 units straight down. The others head for a random point
            // and cover 0.2 to 2.2 times the way there, so some stop short and some run past it.
            const vec3 a(pos(rng), pos(rng), pos(rng));
            // Short and long lines aimed into the scene, some straight down like a bullet's.
            const vec3 b = q % 5 == 0 ? a - vec3(0, 30, 0)
                                      : a + (vec3(pos(rng), pos(rng), pos(rng)) * 0.7f - a) *
                                                (0.2f + 2 * unit(rng));
            const auto both = s.physics.linecastEach(a, b, first, second);
            const auto want0 = s.physics.linecast(a, b, first);
            const auto want1 = s.physics.linecast(a, b, second);
            EXPECT_TRUE(same(both[0], want0)) << scene << " line " << q;
            EXPECT_TRUE(same(both[1], want1)) << scene << " line " << q;
            hits[0] += want0.has_value();
            hits[1] += want1.has_value();
            if (q == 200)
                for (size_t i = 0; i < all.size(); i += 4)
                    all[i]->transform().setPosition(vec3(pos(rng), pos(rng), pos(rng)));
        }
    }
    // This bar is the lower one because the first masks are narrower: 200 of the 800 lines have an
    // empty one and can never count here.
    EXPECT_GT(hits[0], 100);
    EXPECT_GT(hits[1], 300);
    PhysicsScene s;
    s.sphere("Ball", vec3(0), 1);
    // The masks let the ball through, so only the missing length can make both answers empty.
    const auto none =
        s.physics.linecastEach(vec3(0, 5, 0), vec3(0, 5, 0), LayerMask::all(), LayerMask::all());
    EXPECT_FALSE(none[0] || none[1]) << "a zero-length line finds nothing";
}

TEST(PhysicsQueries, LinecastReportsTheHitNearestItsStart) {
    // A bullet's hit line from above: two enemies stacked below it.
    PhysicsScene s;
    // High spans y from 1.5 to 2.5 and Low from -2.5 to -1.5, so a line from y = 15 or y = -15
    // travels 12.5 to the first face it meets.
    s.box("High", vec3(0, 2, 0), vec3(1));
    s.sphere("Low", vec3(0, -2, 0), 0.5f);
    struct Case {
        vec3 from, to;
        const char* first;
        float distance;
        vec3 normal;
    };
    // The last two cases fix where the line ends: at y = 3 it stops half a unit above High and
    // misses, while at 2.5 it ends exactly on the top face, which still counts as a hit.
    for (auto c : {Case{{0, 15, 0}, {0, -15, 0}, "High", 12.5f, kUp},
                   Case{{0, -15, 0}, {0, 15, 0}, "Low", 12.5f, -kUp},
                   Case{{0, 15, 0}, {0, 3, 0}, nullptr, 0, {}},
                   Case{{0, 15, 0}, {0, 2.5f, 0}, "High", 12.5f, kUp}}) {
        const auto hit = s.physics.linecast(c.from, c.to);
        if (!c.first) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit) << c.first;
        EXPECT_EQ(hit->collider->object().name(), c.first);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0, 1e-4f);
        // The hit point must lie on the line itself, at the reported distance from its start, not
        // merely somewhere on the collider.
        EXPECT_NEAR(glm::distance(hit->point, c.from + glm::normalize(c.to - c.from) * c.distance),
                    0, 1e-4f);
    }
}

TEST(PhysicsQueries, AColliderHoldingTheStartIsNotReported) {
    PhysicsScene s;
    s.sphere("Around", vec3(0), 3);
    s.box("Beyond", vec3(0, 0, 6), vec3(2));
    s.sphere("Shell", vec3(0, 0, -10), 1);
    // From the centre of Around, +z must reach Beyond, whose near face is at z = 5, and -z must
    // reach Shell at z = -9. Neither may stop at the surface of Around on the way out.
    for (vec3 dir : {kForward, -kForward}) {
        const auto hit = s.physics.raycast(vec3(0), dir);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->object().name(), dir.z > 0 ? "Beyond" : "Shell");
    }
    // Starts off centre but still inside the radius of 3, so the rule holds for linecasts and not
    // only at the exact middle.
    const auto line = s.physics.linecast(vec3(0, 0, 1), vec3(0, 0, 20));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->collider->object().name(), "Beyond");
    // The same ray from outside meets the sphere first.
    EXPECT_EQ(s.physics.raycast(vec3(0, 0, -5), kForward)->collider->object().name(), "Around");
}

TEST(PhysicsQueries, MasksTriggersAndSwitchedOffColliders) {
    PhysicsScene s;
    // Along +z from the origin come IgnoreRaycast at 0.5, Trigger at 1.5 and Enemy at 3.5. Each
    // mask or switch below removes the nearer ones, so the name returned shows which were skipped.
    auto& trigger = s.box("Trigger", vec3(0, 0, 2), vec3(1), true);
    auto& hidden = s.box("IgnoreRaycast", vec3(0, 0, 1), vec3(1));
    hidden.object().setLayer(Layers::kIgnoreRaycast);
    auto& enemy = s.sphere("Enemy", vec3(0, 0, 4), 0.5f);
    enemy.object().setLayer(9);
    auto name = [&](LayerMask m) {
        auto h = s.physics.raycast(vec3(0), kForward, INFINITY, m);
        return h ? h->collider->object().name() : std::string("none");
    };
    EXPECT_EQ(name(Layers::defaultRaycastMask()), "Trigger");  // triggers are hit
    EXPECT_EQ(name(LayerMask::all()), "IgnoreRaycast");
    EXPECT_EQ(name(LayerMask{1u << 9}), "Enemy");
    // A layer changed between two queries counts at once, both ways.
    enemy.object().setLayer(10);
    EXPECT_EQ(name(LayerMask{1u << 9}), "none");
    EXPECT_EQ(name(LayerMask{1u << 10}), "Enemy");
    enemy.object().setLayer(9);
    EXPECT_EQ(name(LayerMask{1u << 9}), "Enemy");
    // Here the collider alone is switched off, and further down the enemy's whole object; both
    // must take it out of queries.
    trigger.setEnabled(false);
    EXPECT_EQ(name(Layers::defaultRaycastMask()), "Enemy");
    enemy.object().setActive(false);
    EXPECT_EQ(name(Layers::defaultRaycastMask()), "none");
}

TEST(PhysicsQueries, CapsuleOverlapFindsPickupsByHorizontalDistance) {
    // The pickup's capsule is 20 tall: heights do not matter, the distance across does.
    PhysicsScene s;
    auto& vehicle = s.box("Vehicle", vec3(0.9f, 6, 0), vec3(1));
    vehicle.object().setLayer(8);
    s.sphere("Other", vec3(0, 0, 0), 0.5f);  // on Default: not asked for
    // The box reaches 0.5 from its centre and the capsule 0.4, so they meet up to x = 0.9: 0.89 is
    // found and 0.91 is not. The vehicle is moved by its transform with no step before the query.
    auto found = [&](float x) {
        vehicle.transform().setPosition(vec3(x, 6, 0));
        return s.physics.overlapCapsule(vec3(0, 10, 0), vec3(0, -10, 0), 0.4f, LayerMask{1u << 8});
    };
    EXPECT_EQ(found(0.89f).size(), 1u);
    EXPECT_TRUE(found(0.91f).empty());
    EXPECT_EQ(found(-0.85f).size(), 1u);
}

TEST(PhysicsQueries, DegenerateQueriesFindNothing) {
    PhysicsScene s;
    // The ball's near face is at z = 1, straight ahead of the origin, so the rays below fail
    // because of their direction or length and not for want of a target.
    s.sphere("Ball", vec3(0, 0, 2), 1);
    EXPECT_FALSE(s.physics.raycast(vec3(0), vec3(0)));
    EXPECT_FALSE(s.physics.raycast(vec3(0), kForward, -1));
    EXPECT_FALSE(s.physics.raycast(vec3(0), kForward, NAN));
    // This point lies right on the ball's surface, and a line without length still reports
    // nothing.
    EXPECT_FALSE(s.physics.linecast(vec3(0, 0, 1), vec3(0, 0, 1)));
    // An overlap differs from a ray here: radius 0 is a valid probe and finds the collider that
    // holds the point.
    EXPECT_EQ(s.physics.overlapSphere(vec3(0, 0, 2), 0).size(), 1u);  // a point inside
}

TEST(PhysicsQueries, APoseGoneBadMeetsNothingAndSpoilsNothing) {
    // Game code that normalises a zero vector can write NaN into a transform; the colliders
    // around it must stay where queries and contacts find them.
    PhysicsScene s;
    std::vector<Collider*> balls;
    // Lays balls 3 apart in rows of 20, so ball 47 stands at (21, 0, 6). With a radius of 0.5 they
    // never touch, and each spot can answer for one ball only.
    auto add = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            balls.push_back(&s.sphere("Ball" + std::to_string(i),
                                      vec3(float(i % 20) * 3, 0, float(i / 20) * 3), 0.5f));
    };
    // Picks 0, 7, 14 and so on up to 98, 15 balls of the first wave. The second wave has none.
    auto bad = [](int i) { return i < 100 && i % 7 == 0; };
    add(0, 100);
    // This step comes before the NaN is written, so the balls are known at sound places first and
    // then go bad.
    s.steps(1);
    for (int i = 0; i < 100; ++i)
        if (bad(i)) balls[size_t(i)]->transform().setPosition(vec3(NAN, 0, 0));
    s.steps(1);
    add(100, 300);  // a wave of new colliders: the broadphase rebuilds around the bad ones
    // The body stands about 1.7 from its nearest grid spots, more than the 0.6 at which a probe
    // below would find it, so it does not upset the counts.
    auto& body = s.body(s.sphere("Body", vec3(1.5f, 0, 0.8f), 0.5f).object());
    s.steps(2);
    for (int i = 0; i < 300; ++i) {
        const vec3 at(float(i % 20) * 3, 0, float(i / 20) * 3);
        // A bad ball must be gone from its old place too, while each sound one is found exactly
        // once.
        EXPECT_EQ(s.physics.overlapSphere(at, 0.1f).size(), bad(i) ? 0u : 1u) << i;
        EXPECT_EQ(s.physics.raycast(at + vec3(0, 5, 0), -kUp).has_value(), !bad(i)) << i;
    }
    // The body stepped among the bad balls, so a NaN leaking out of a contact would show in its
    // position.
    const vec3 at = body.transform().position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    EXPECT_FALSE(s.physics.raycast(vec3(NAN), kForward));
}
