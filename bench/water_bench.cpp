// What the reflective water costs: one frame of a sea level (tests/fixtures/sea_water.json: a
// coast, islands, boats, clouds and the aircraft over the water) at 480×800 in the window
// host, with the reflective water on (its reflection and refraction rendered every frame into
// 512-pixel textures) and off (the plain water object shown instead, as at the two lower
// quality steps), both at the quality preset the game uses with the water on. Under Mesa's
// llvmpipe the rasteriser runs on worker threads, so real time is the frame's CPU cost; the
// water's share is on / off − 1. With LP_NUM_THREADS=0 llvmpipe rasterises on the calling
// thread instead, and the CPU column is then the frame's whole CPU cost, unblurred by whatever
// else the machine runs:
//
//   LP_NUM_THREADS=0 xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/water_bench
//
// The water is measured at three texture sizes (256, 512 and 1024 pixels), so the growth with
// the size shows; 512 is the game's.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "game_world.h"
#include "hosts/desktop/desktop_host.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "platform/render/quality.h"
#include "water/render_to_texture.h"

namespace tf {
namespace {

// Play starts at once, so the camera scrolls over the sea and the aircraft flies.
const char* kStartScript =
    "{\"frame\":2,\"touch\":{\"id\":0,\"x\":240,\"y\":200,\"phase\":\"began\"}}\n"
    "{\"frame\":3,\"touch\":{\"id\":0,\"x\":240,\"y\":200,\"phase\":\"ended\"}}\n";

std::unique_ptr<World> seaWorld(int textureSize, std::string& error) {
    auto world = bench::gameWorld();
    if (!loadScene(*world, std::string(TF_FIXTURES) + "/sea_water.json", 11, error)) return nullptr;
    Object* reflective = world->find("Water");
    Object* plain = nullptr;  // inactive until the quality step asks for it
    for (Object* o : world->allObjects())
        if (o->name() == "WaterSimple") plain = o;
    if (!reflective || !plain) {
        error = "sea_water.json: no \"Water\" or \"WaterSimple\"";
        return nullptr;
    }
    const bool water = textureSize > 0;
    for (RenderToTexture* r : reflective->getComponents<RenderToTexture>())
        r->textureSize = textureSize;
    reflective->setActive(water);
    plain->setActive(!water);
    return world;
}

void BM_SeaFrame(benchmark::State& state) {
    if (std::string why; !desktopDisplayAvailable(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    const int textureSize = int(state.range(0));  // 0: the plain water
    std::string error;
    auto world = seaWorld(textureSize, error);
    if (!world) {
        state.SkipWithError(error.c_str());
        return;
    }
    DesktopOptions opts;
    std::istringstream in(kStartScript);
    InputScript::parse(in, "bench", opts.script, error);
    if (const char* shot = std::getenv("TF_BENCH_SCREENSHOT")) {
        opts.screenshot = std::string(shot) + "_" + std::to_string(textureSize) + ".png";
        opts.atFrame = 61;
    }
    DesktopHost host(*world, opts);
    if (!host.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The quality the game sets with the reflective water on (step 2); the plain water's
    // frame is drawn at the same preset, so the difference is the water's alone.
    world->system<Quality>()->setLevel(8);
    // Warm up: shaders built, meshes uploaded, the textures made, play started.
    for (int i = 0; i < 60; ++i) host.step(1.0f / 60);
    host.resetFrameStats();
    for (auto _ : state) host.step(1.0f / 60);
    const FrameStats& s = host.frameStats();
    state.counters["cpu_median_ms"] = FrameStats::quantile(s.cpuSeconds(), 0.5) * 1e3;
    state.counters["texture"] = textureSize;
}
// Real time is the figure with llvmpipe's own threads (see render_bench.cpp), CPU time with
// LP_NUM_THREADS=0.
BENCHMARK(BM_SeaFrame)
    ->ArgName("texture")
    ->Arg(0)
    ->Arg(256)
    ->Arg(512)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tf
