// The per-frame visibility cull. Levels carry up to ~3,000 renderers, most of them outside the
// view. BM_CullPerRenderer: the cameras stand still over the start of the level (the first
// culls look at every renderer; then those out of view are set aside). BM_CullScrolling: the
// cameras scroll along the level as in play, so the sweep keeps taking renderers in and out;
// its cost per renderer of the level should fall as the level grows (only the stretch in
// reach of the view is looked at).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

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

    std::vector<Object*> cameras;

    CullScene(int renderers, int cameraCount) {
        world.log().setQuiet(true);
        world.addSystem<Materials>(world);
        visibility = &world.addSystem<Visibility>(world);
        for (int i = 0; i < cameraCount; ++i) {
            Object& o = world.createObject("Camera");
            cameras.push_back(&o);
            o.transform().setPosition({0, 14, -6 + 2.0f * float(i)});
            o.transform().setEulerAngles({60, 0, 0});
            o.addComponent<Camera>().fieldOfView = 50;
        }
        // A level strip: 30 wide, 600 long; a few renderers nest under a parent, as turrets do.
        std::mt19937 rng(7);
        // Levels of more renderers are longer, at the same density as 3,000 over 600.
        const float length = 600 * std::max(1.0f, float(renderers) / 3000);
        std::uniform_real_distribution<float> x(-15, 15), z(-20, length - 20), turn(0, 360);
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

void BM_CullScrolling(benchmark::State& state) {
    const int objects = int(state.range(0));
    CullScene scene(objects, 1);
    const int renderers = objects + (objects + 3) / 4;
    Transform& cam = scene.cameras[0]->transform();
    // A level of 3,000 scrolled at 2.5 units a second, 60 culls a second: 0.04 a cull. The
    // first pass settles what stands still; the timed ones scroll on from where it stopped.
    float at = 0;
    auto step = [&] {
        at = at > 400 ? 0 : at + 0.04f;
        cam.setPosition({0, 14, -6 + at});
        scene.visibility->cull();
    };
    for (int i = 0; i < 60; ++i) step();
    for (auto _ : state) {
        step();
        benchmark::ClobberMemory();
    }
    state.counters["per_renderer"] =
        benchmark::Counter(double(state.iterations()) * renderers,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["set_aside"] = double(scene.visibility->setAsideCount());
}
BENCHMARK(BM_CullScrolling)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->ArgName("objects")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
