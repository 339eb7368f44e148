// Cost of loading a level-sized scene: N objects in groups of 50 under their own roots, each
// with a component whose fields include an object reference by id, one by path and a list of
// numbers. Reported per 1,000 objects at three sizes, so that any quadratic lookup shows as
// growth.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/world.h"
#include "platform/data/fields.h"
#include "platform/data/registry.h"
#include "platform/data/scene_loader.h"

namespace {

class Marker : public tf::Component {
  public:
    float speed = 0;
    int32_t reward = 0;
    tf::Ref<tf::Object> byId;
    tf::Ref<tf::Object> byPath;
    std::vector<float> steps;
    void describe(tf::Fields& f) override {
        f.pub("speed", speed);
        f.pub("reward", reward);
        f.pub("byId", byId);
        f.pub("byPath", byPath);
        f.pub("steps", steps);
    }
};

std::string writeScene(int objects) {
    using nlohmann::json;
    json roots = json::array();
    for (int g = 0; g * 50 < objects; ++g) {
        json group = {{"name", "Group" + std::to_string(g)}, {"children", json::array()}};
        for (int i = 0; i < 50 && g * 50 + i < objects; ++i) {
            const int n = g * 50 + i;
            const int other = (n * 7919) % objects;  // anywhere in the file, forwards too
            json marker = {{"type", "Marker"},
                           {"speed", n * 0.5},
                           {"reward", n},
                           {"byId", "#o" + std::to_string(other)},
                           {"byPath", "Group" + std::to_string(other / 50) + "/Object" +
                                          std::to_string(other % 50)},
                           {"steps", {1, 2, 3}}};
            group["children"].push_back({{"name", "Object" + std::to_string(i)},
                                         {"id", "o" + std::to_string(n)},
                                         {"position", {i, 0, g}},
                                         {"components", {marker}}});
        }
        roots.push_back(group);
    }
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("tf_scene_load_bench_" + std::to_string(objects) + ".json"))
                                 .string();
    std::ofstream(path) << json{{"name", "Bench"}, {"objects", roots}}.dump();
    return path;
}

void BM_LoadScene(benchmark::State& state) {
    tf::registry().add<Marker>("Marker");
    const int objects = int(state.range(0));
    const std::string path = writeScene(objects);
    for (auto _ : state) {
        tf::World world;
        std::string error;
        if (!tf::loadScene(world, path, 1, error)) state.SkipWithError(error.c_str());
        state.PauseTiming();  // freeing the world is not the load
        world.unloadScene();
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
    state.counters["per_1000_objects"] =
        benchmark::Counter(state.iterations() * objects / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_LoadScene)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);
