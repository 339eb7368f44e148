// A whole level 1 played headless, as `--autopilot --seed 1` plays it: every enemy of the level
// comes on screen, fires and is shot at, until the aircraft reaches the end marker. Reports
// simulated seconds per wall second (the "sim_speed" rate) of the game alone (the bot's
// thinking is left out of the timing: it is a test tool, not part of the game) and of the
// game and the bot together ("with_bot"); and the same for a touch that starts the level and
// then holds still (the aircraft is soon shot down and the level stands at its results).
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "app/autopilot.h"
#include "game_types.h"
#include "hosts/headless/headless_host.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "platform/input/input.h"

namespace {

const char* kStillScript =
    "{\"frame\":10,\"touch\":{\"id\":0,\"x\":240,\"y\":200,\"phase\":\"began\"}}\n"
    "{\"frame\":12,\"touch\":{\"id\":0,\"x\":240,\"y\":200,\"phase\":\"ended\"}}\n";

bool ready() {
    static const bool done = [] {
        std::string error;
        tf::layers().load((tf::assetsRoot() / "layers.json").string(), error);
        tf::registerEngineComponents();
        tf::registerGameComponents();
        return true;
    }();
    return done;
}

void runLevel(benchmark::State& state, bool piloted) {
    using Clock = std::chrono::steady_clock;
    (void)ready();
    const std::string file = tf::scenePath(1);
    if (file.empty()) {
        state.SkipWithError("no level 1 scene");
        return;
    }
    double simulated = 0, thinking = 0, wall = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        tf::World world;
        world.log().setQuiet(true);
        tf::installEngineSystems(world);
        world.random().reseed(1);
        tf::HeadlessHost host(world, 480, 800);
        tf::Autopilot pilot;
        if (piloted) {
            host.setInputProvider([&](tf::TouchTracker& tracker) {
                state.PauseTiming();
                const auto t0 = Clock::now();
                pilot.update(world, {480, 800}, tracker);
                thinking += std::chrono::duration<double>(Clock::now() - t0).count();
                state.ResumeTiming();
            });
        } else {
            std::istringstream in(kStillScript);
            tf::InputScript script;
            std::string error;
            tf::InputScript::parse(in, "bench", script, error);
            host.setScript(std::move(script));
        }
        std::string error;
        if (!tf::loadScene(world, file, 1, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const double before = world.clock().time();
        host.run({0, 120.0});
        simulated += world.clock().time() - before;
        wall += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["sim_speed"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    if (piloted && wall > 0) state.counters["with_bot"] = simulated / wall;
    if (piloted) state.counters["bot_share"] = wall > 0 ? thinking / wall : 0;
}

void BM_Level1Autopilot(benchmark::State& state) {
    runLevel(state, true);
}
void BM_Level1HeldStill(benchmark::State& state) {
    runLevel(state, false);
}

}  // namespace

BENCHMARK(BM_Level1Autopilot)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Level1HeldStill)->Unit(benchmark::kMillisecond)->Iterations(3);
