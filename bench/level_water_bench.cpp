// What the water costs the aircraft levels: one frame of a level at 480×800 in the window host
// with its water in view, at quality step 2 (the reflective water: a reflection and a
// refraction rendered every frame) and step 0 (the plain water), and at both steps with every
// water object switched off (the land alone, as the levels were drawn before they had water). The
// level waits frozen before its first touch, so the camera is put where the water is and every
// frame draws the same view. With LP_NUM_THREADS=0 Mesa's llvmpipe rasterises on the calling thread
// and the CPU column is the frame's whole cost:
//
//   LP_NUM_THREADS=0 xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/level_water_bench
//
// The views: level 1 over the river across the fields and over the meander, level 2 over the
// harbour, level 3 at the dam (the stream and the reservoir both in view: two surfaces).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "game_world.h"
#include "hosts/desktop/desktop_host.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "platform/render/camera.h"
#include "platform/store/store.h"

namespace tf {
namespace {

struct View {
    int level;
    const char* file;
    float cameraZ;  // where the level's camera stands (it looks about 2 to 37 units ahead)
};

const View kViews[] = {
    {1, "scenes/01_level1.json", 62},
    {1, "scenes/01_level1.json", 205},
    {2, "scenes/02_level2.json", 190},
    {3, "scenes/03_level3.json", 392},
};

// The quality step and whether the level keeps its water. The last: the plain water at step 2,
// the frame the reflective water is measured against in the sea's benchmark (water_bench).
enum Mode { kReflective = 0, kPlain = 1, kLandAtStep2 = 2, kLandAtStep0 = 3, kPlainAtStep2 = 4 };

bool keepsWater(Mode m) {
    return m == kReflective || m == kPlain || m == kPlainAtStep2;
}

std::unique_ptr<World> levelWorld(const View& view, Mode mode, std::string& error) {
    auto world = bench::gameWorld();
    // Read by the level controller as the level is made: step 0 shows the plain water.
    world->store().set("quality", mode == kPlain || mode == kLandAtStep0 ? 0 : 2);
    if (!loadScene(*world, (assetsRoot() / view.file).string(), view.level, error)) return nullptr;
    return world;
}

void dropWater(World& world) {
    for (Object* o : world.allObjects())
        if (o->name() == "Water" || o->name() == "Ripple_water" || o->name() == "WaterSimple")
            o->setActive(false);
}

// What the level controller does at the lower steps, at step 2.
void showPlainWater(World& world) {
    for (Object* o : world.allObjects()) {
        if (o->name() == "Water" || o->name() == "Ripple_water") o->setActive(false);
        if (o->name() == "WaterSimple") o->setActive(true);
    }
}

void BM_LevelWaterFrame(benchmark::State& state) {
    if (std::string why; !desktopDisplayAvailable(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    const View& view = kViews[state.range(0)];
    const Mode mode = Mode(state.range(1));
    std::string error;
    auto world = levelWorld(view, mode, error);
    if (!world) {
        state.SkipWithError(error.c_str());
        return;
    }
    DesktopOptions opts;
    if (const char* shot = std::getenv("TF_BENCH_SCREENSHOT")) {
        opts.screenshot = std::string(shot) + "_" + std::to_string(state.range(0)) + "_" +
                          std::to_string(state.range(1)) + ".png";
        opts.atFrame = 21;
    }
    DesktopHost host(*world, opts);
    if (!host.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!keepsWater(mode)) dropWater(*world);
    if (mode == kPlainAtStep2) showPlainWater(*world);
    Object* camera = world->find("Main Camera");
    if (!camera) {
        state.SkipWithError("no \"Main Camera\"");
        return;
    }
    // The level stands frozen in its intro: the camera stays where it is put.
    host.step(1.0f / 60);
    vec3 at = camera->transform().position();
    at.z = view.cameraZ;
    camera->transform().setPosition(at);
    // Warm up: shaders built, meshes uploaded, the water's textures made.
    for (int i = 0; i < 20; ++i) host.step(1.0f / 60);
    host.resetFrameStats();
    for (auto _ : state) host.step(1.0f / 60);
    const FrameStats& s = host.frameStats();
    state.counters["cpu_median_ms"] = FrameStats::quantile(s.cpuSeconds(), 0.5) * 1e3;
}
// Views 0 to 3 (level 1's river, its meander, level 2's harbour, level 3's dam); modes 0
// (step 2, reflective water), 1 (step 0, plain water), 2 and 3 (steps 2 and 0, no water), 4
// (step 2, plain water).
BENCHMARK(BM_LevelWaterFrame)
    ->ArgNames({"view", "mode"})
    ->ArgsProduct({{0, 1, 2, 3}, {kReflective, kPlain, kLandAtStep2, kLandAtStep0, kPlainAtStep2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tf
