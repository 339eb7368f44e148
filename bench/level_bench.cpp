// A whole level 1 played headless: a touch at frame 10, a short drag, then the level runs to
// its end. Reports simulated seconds per wall second (the "sim_speed" rate).
#include <benchmark/benchmark.h>

#include <sstream>

#include "game_types.h"
#include "hosts/headless/headless_host.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"

namespace {

const char* kScript =
    "{\"frame\":10,\"touch\":{\"id\":0,\"x\":240,\"y\":200,\"phase\":\"began\"}}\n"
    "{\"frame\":20,\"touch\":{\"id\":0,\"x\":300,\"y\":230,\"phase\":\"moved\"}}\n"
    "{\"frame\":30,\"touch\":{\"id\":0,\"x\":300,\"y\":230,\"phase\":\"ended\"}}\n";

void BM_Level1(benchmark::State& state) {
    static const bool ready = [] {
        std::string error;
        tf::layers().load((tf::assetsRoot() / "layers.json").string(), error);
        tf::registerEngineComponents();
        tf::registerGameComponents();
        return true;
    }();
    (void)ready;
    const std::string file = tf::scenePath(1);
    if (file.empty()) {
        state.SkipWithError("no level 1 scene");
        return;
    }
    double simulated = 0;
    for (auto _ : state) {
        tf::World world;
        world.log().setQuiet(true);
        tf::installEngineSystems(world);
        tf::HeadlessHost host(world, 480, 800);
        std::istringstream in(kScript);
        tf::InputScript script;
        std::string error;
        tf::InputScript::parse(in, "bench", script, error);
        host.setScript(std::move(script));
        if (!tf::loadScene(world, file, 1, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const double before = world.clock().time();
        host.run({0, 150.0});
        simulated += world.clock().time() - before;
    }
    state.counters["sim_speed"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_Level1)->Unit(benchmark::kMillisecond)->Iterations(3);
