// The per-frame visibility cull: every screen camera against every renderer. Levels carry up to
// ~3,000 renderers, most of them outside the view; the cost per renderer should stay flat as
// the count grows (a ratio near 1 between the sizes below).
#include <benchmark/benchmark.h>

#include <random>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/materials.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/visibility.h"

namespace {

using namespace tf;

struct CullScene {
    World world;
    Visibility* visibility;

    CullScene(int renderers, int cameras) {
        world.log().setQuiet(true);
        world.addSystem<Materials>(world);
        visibility = &world.addSystem<Visibility>(world);
        for (int i = 0; i < cameras; ++i) {
            Object& o = world.createObject("Camera");
            o.transform().setPosition({0, 14, -6 + 2.0f * float(i)});
            o.transform().setEulerAngles({60, 0, 0});
            o.addComponent<Camera>().fieldOfView = 50;
        }
        // A level strip: 30 wide, 600 long; a few renderers nest under a parent, as turrets do.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-15, 15), z(-20, 580), turn(0, 360);
        for (int i = 0; i < renderers; ++i) {
            Object& o = world.createObject("Thing");
            o.transform().setPosition({x(rng), 0, z(rng)});
            o.transform().setEulerAngles({0, turn(rng), 0});
            o.addComponent<MeshRenderer>().model = "#box";
            if (i % 4 == 0) {
                Object& child = world.createObject("Part", &o);
                child.transform().setLocalPosition({0, 0.8f, 0});
                child.addComponent<MeshRenderer>().model = "#cylinder";
            }
        }
    }
};

void BM_CullPerRenderer(benchmark::State& state) {
    const int objects = int(state.range(0));
    CullScene scene(objects, int(state.range(1)));
    scene.visibility->cull();
    const int renderers = objects + (objects + 3) / 4;
    for (auto _ : state) {
        scene.visibility->cull();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * renderers);
    state.counters["per_renderer"] =
        benchmark::Counter(double(state.iterations()) * renderers,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CullPerRenderer)
    ->ArgsProduct({{1000, 3000, 10000}, {1, 2}})
    ->ArgNames({"objects", "cameras"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
