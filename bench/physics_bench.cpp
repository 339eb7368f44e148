// Physics costs: line casts (the projectiles' hit lines), unlimited ray casts, capsule
// overlaps (the pickups), line casts after a move and one fixed step with many moving bodies.
// Queries report the cost per 10,000 queries at several scene sizes, so that growth shows.
//
// Layouts (the second argument):
//   0 "view":  the game's case. Colliders keep the game's density, so more colliders make a
//              longer level (x in ±10, one collider per 0.4 units of z), and the queries fall
//              where the projectiles fly: inside the 30 units of level on screen.
//   1 "level": the same scene, queries anywhere along the level (no locality at all).
//   2 "packed": every collider in one fixed volume (20 × 200), queries anywhere in it: what
//              density alone costs.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

using namespace tf;

constexpr int kQueries = 10'000;

struct Scene {
    World world;
    PhysicsWorld& physics = world.addSystem<PhysicsWorld>(world);
    float length = 0;  // along z
};

enum Layout { kView, kLevel, kPacked };

void fill(Scene& s, int colliders, Layout layout, std::mt19937& rng) {
    s.length = layout == kPacked ? 200.0f : 0.4f * float(colliders);
    std::uniform_real_distribution<float> x(-10, 10), y(-2, 2), z(0, s.length), unit(0, 1);
    for (int i = 0; i < colliders; ++i) {
        Object& o = s.world.createObject("C");
        o.transform().setPosition(vec3(x(rng), y(rng), z(rng)));
        o.transform().setEulerAngles(vec3(0, 360 * unit(rng), 0));
        o.setLayer(8 + i % 3);
        switch (i % 3) {
            case 0:
                o.addComponent<BoxCollider>().size = vec3(0.5f + unit(rng), 1, 0.5f + unit(rng));
                break;
            case 1:
                o.addComponent<SphereCollider>().radius = 0.3f + 0.5f * unit(rng);
                break;
            default:
                o.addComponent<CapsuleCollider>().radius = 0.3f + 0.3f * unit(rng);
                break;
        }
    }
    s.physics.refresh();
}

// Where the queries of a layout fall along z.
std::uniform_real_distribution<float> queryZ(const Scene& s, Layout layout) {
    if (layout == kView)
        return std::uniform_real_distribution<float>(s.length * 0.5f, s.length * 0.5f + 30);
    return std::uniform_real_distribution<float>(0, s.length);
}

// Seconds per 10,000 queries.
void perTenThousand(benchmark::State& state) {
    state.counters["s_per_10k"] = benchmark::Counter(
        double(kQueries) / 10'000,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Linecast(benchmark::State& state) {
    std::mt19937 rng(1);
    Scene s;
    const Layout layout = Layout(state.range(1));
    fill(s, int(state.range(0)), layout, rng);
    std::uniform_real_distribution<float> x(-10, 10);
    auto z = queryZ(s, layout);
    std::vector<vec3> at(kQueries);
    for (vec3& p : at) p = vec3(x(rng), 0, z(rng));
    const LayerMask mask{1u << 9};  // one side's target layer
    const vec3 half(0, 15, 0);
    int hits = 0;
    for (auto _ : state)
        for (const vec3& p : at) hits += s.physics.linecast(p + half, p - half, mask).has_value();
    benchmark::DoNotOptimize(hits);
    perTenThousand(state);
}

void BM_RaycastUnlimited(benchmark::State& state) {
    std::mt19937 rng(2);
    Scene s;
    const Layout layout = Layout(state.range(1));
    fill(s, int(state.range(0)), layout, rng);
    std::uniform_real_distribution<float> x(-10, 10), unit(-1, 1);
    auto z = queryZ(s, layout);
    std::vector<std::pair<vec3, vec3>> rays(kQueries);
    for (auto& r : rays)
        r = {vec3(x(rng), 0, z(rng)), vec3(unit(rng), 0.1f * unit(rng), unit(rng))};
    int hits = 0;
    for (auto _ : state)
        for (auto& [o, d] : rays) hits += s.physics.raycast(o, d).has_value();
    benchmark::DoNotOptimize(hits);
    perTenThousand(state);
}

void BM_OverlapCapsule(benchmark::State& state) {
    std::mt19937 rng(3);
    Scene s;
    const Layout layout = Layout(state.range(1));
    fill(s, int(state.range(0)), layout, rng);
    std::uniform_real_distribution<float> x(-10, 10);
    auto z = queryZ(s, layout);
    std::vector<vec3> at(kQueries);
    for (vec3& p : at) p = vec3(x(rng), 0, z(rng));
    const vec3 half(0, 10, 0);
    const LayerMask mask{1u << 8};
    size_t found = 0;
    for (auto _ : state)
        for (const vec3& p : at)
            found += s.physics.overlapCapsule(p + half, p - half, 0.4f, mask).size();
    benchmark::DoNotOptimize(found);
    perTenThousand(state);
}

// A line cast after one collider of the level has moved: every query after a move looks again
// at each collider's pose and shape numbers, so this is the cost of that look per collider of
// the level (the mover's own shape is worked out again too). Per 10,000 queries.
void BM_LinecastAfterMove(benchmark::State& state) {
    std::mt19937 rng(5);
    Scene s;
    fill(s, int(state.range(0)), kLevel, rng);
    Object& mover = s.world.createObject("Mover");
    mover.addComponent<SphereCollider>().radius = 0.5f;
    std::uniform_real_distribution<float> x(-10, 10), z(0, s.length);
    std::vector<vec3> at(kQueries);
    for (vec3& p : at) p = vec3(x(rng), 0, z(rng));
    const LayerMask mask{1u << 9};
    const vec3 half(0, 15, 0);
    int hits = 0;
    for (auto _ : state)
        for (const vec3& p : at) {
            mover.transform().setPosition(p + vec3(0, 5, 0));
            hits += s.physics.linecast(p + half, p - half, mask).has_value();
        }
    benchmark::DoNotOptimize(hits);
    perTenThousand(state);
}

// One fixed step: `bodies` spheres moving about among 500 static colliders.
void BM_FixedStep(benchmark::State& state) {
    std::mt19937 rng(4);
    Scene s;
    fill(s, 500, kLevel, rng);
    std::uniform_real_distribution<float> x(-10, 10), z(0, s.length), v(-3, 3);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < int(state.range(0)); ++i) {
        Object& o = s.world.createObject("Body");
        o.transform().setPosition(vec3(x(rng), 0, z(rng)));
        o.setLayer(i % 2 ? 10 : 11);
        o.addComponent<SphereCollider>().radius = 0.3f;
        auto& b = o.addComponent<Rigidbody>();
        b.useGravity = false;
        b.setVelocity(vec3(v(rng), 0, v(rng)));
        bodies.push_back(&b);
    }
    s.physics.fixedStep(Clock::kFixedStep);
    for (auto _ : state) s.physics.fixedStep(Clock::kFixedStep);
    state.counters["bodies"] = double(state.range(0));
}

}  // namespace

BENCHMARK(BM_Linecast)
    ->ArgsProduct({{500, 1000, 5000, 10000}, {kView, kLevel, kPacked}})
    ->ArgNames({"colliders", "layout"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastUnlimited)
    ->ArgsProduct({{1000, 10000}, {kView}})
    ->ArgNames({"colliders", "layout"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapCapsule)
    ->ArgsProduct({{1000, 10000}, {kView, kPacked}})
    ->ArgNames({"colliders", "layout"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinecastAfterMove)
    ->Arg(100)
    ->Arg(1000)
    ->ArgName("colliders")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedStep)->Arg(1000)->ArgName("bodies")->Unit(benchmark::kMicrosecond);
