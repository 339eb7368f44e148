// A whole level 1 played headless, as `--autopilot --seed 1` plays it: every enemy of the level
// comes on screen, fires and is shot at, until the aircraft reaches the end marker. Reports
// simulated seconds per wall second ("sim_speed") of the game alone (the bot's thinking is left
// out of the timing: it is a test tool, not part of the game; so are loading and tearing down
// the level) and of the game and the bot together ("with_bot"); and the same for a touch that
// starts the level and then holds still (the aircraft is soon shot down and the level stands
// at its results).
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <sstream>

#include "app/autopilot.h"
#include "game_world.h"
#include "hosts/headless/headless_host.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace {

const char* kStillScript =
    "{\"frame\":10,\"touch\":{\"id\":0,\"x\":240,\"y\":200,\"phase\":\"began\"}}\n"
    "{\"frame\":12,\"touch\":{\"id\":0,\"x\":240,\"y\":200,\"phase\":\"ended\"}}\n";

// One play of the level, timed by hand: the benchmark's clock is set to the wall time of the
// frames less the bot's thinking, so setting up, loading and tearing down the level are not
// counted, and neither is the bot (a test tool, not part of the game). The bot is timed with
// the steady clock around its call: stopping and restarting the benchmark's own timer every
// frame would read the process CPU clock, a system call each time, and that cost would land
// partly inside the measured frames.
bool playOnce(benchmark::State& state, bool piloted, const std::string& file, double& simulated,
              double& thinking, double& wall) {
    using Clock = std::chrono::steady_clock;
    tf::World world;
    world.log().setQuiet(true);
    tf::installEngineSystems(world);
    world.random().reseed(1);
    tf::HeadlessHost host(world, 480, 800);
    tf::Autopilot pilot;
    double thought = 0;
    if (piloted) {
        host.setInputProvider([&](tf::TouchTracker& tracker) {
            const auto t0 = Clock::now();
            pilot.update(world, {480, 800}, tracker);
            thought += std::chrono::duration<double>(Clock::now() - t0).count();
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
        return false;
    }
    const double before = world.clock().time();
    const auto start = Clock::now();
    host.run({0, 120.0});
    const double frames = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(frames - thought);
    wall += frames;
    thinking += thought;
    simulated += world.clock().time() - before;
    return true;
}

void runLevel(benchmark::State& state, bool piloted) {
    tf::bench::prepareGame();
    const std::string file = tf::scenePath(1);
    if (file.empty()) {
        state.SkipWithError("no level 1 scene");
        return;
    }
    double simulated = 0, thinking = 0, wall = 0;
    for (auto _ : state)
        if (!playOnce(state, piloted, file, simulated, thinking, wall)) return;
    // Game seconds per second of the game's own frames; "with_bot" counts the bot's time too.
    if (wall - thinking > 0) state.counters["sim_speed"] = simulated / (wall - thinking);
    if (piloted && wall > 0) state.counters["with_bot"] = simulated / wall;
    if (piloted) state.counters["bot_share"] = wall > 0 ? thinking / wall : 0;
}

// Loading level 1 into a fresh world, as a run does before its first frame (the models and
// sounds of the process are kept between loads, as they are between a run's scenes; a run's
// first load reads them too: `scripts/bench` measures that from outside).
void BM_LoadLevel1(benchmark::State& state) {
    tf::bench::prepareGame();
    const std::string file = tf::scenePath(1);
    std::optional<tf::World> world;
    for (auto _ : state) {
        state.PauseTiming();  // tearing the last world down is not part of the load
        world.reset();
        world.emplace();
        world->log().setQuiet(true);
        tf::installEngineSystems(*world);
        state.ResumeTiming();
        std::string error;
        if (!tf::loadScene(*world, file, 1, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
}

void BM_Level1Autopilot(benchmark::State& state) {
    runLevel(state, true);
}
void BM_Level1HeldStill(benchmark::State& state) {
    runLevel(state, false);
}

// A frame of a scene like a level's, grown to `range(0)` objects: most stand still (a box to
// cull and a collider each, in groups under parents), a few move every frame, a camera scrolls
// and 20 projectiles each cast a line. Reports the cost of a frame per 1,000 objects: what
// stands still should cost only the check that it did.
void BM_FramePer1000Objects(benchmark::State& state) {
    tf::bench::prepareGame();
    const int count = int(state.range(0));
    tf::World world;
    world.log().setQuiet(true);
    tf::installEngineSystems(world);
    tf::Object& cam = world.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 30, 0});
    cam.transform().setEulerAngles({90, 0, 0});
    cam.addComponent<tf::Camera>();
    std::vector<tf::Object*> movers;
    tf::Object* group = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 4 == 0) {
            group = &world.createObject("Group");
            group->transform().setPosition({float(i % 40) * 3 - 60, 0, float(i / 40) * 3});
        }
        tf::Object& o = world.createObject("Thing", group);
        o.transform().setLocalPosition({float(i % 4) * 0.7f, 0, 0});
        o.addComponent<tf::MeshRenderer>().model = "#box";
        o.addComponent<tf::BoxCollider>();
        if (i % 50 == 0) movers.push_back(&o);
    }
    auto* physics = world.system<tf::PhysicsWorld>();
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        cam.transform().setPosition({0, 30, t * 5});
        for (tf::Object* m : movers) m->transform().translate({0, 0, 0.01f});
        for (int b = 0; b < 20; ++b) {
            const tf::vec3 from{float(b) * 3 - 30, 0, t * 5};
            benchmark::DoNotOptimize(physics->linecast(from, from + tf::vec3{0, 0, 1}));
            (void)tf::Camera::main(world);
        }
        world.frame(1.0f / 60);
    }
    state.counters["per_1000_objects"] =
        benchmark::Counter(double(state.iterations()) * count / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_FramePer1000Objects)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadLevel1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level1Autopilot)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_Level1HeldStill)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
