// Frame cost of the core loop: N objects, each with two components that do a little work in
// their frame hook. Reported per 1,000 components, at two sizes, so growth shows.
#include <benchmark/benchmark.h>

#include "platform/core/world.h"

namespace {

class Spinner : public tf::Component {
  public:
    float angle = 0;
    void onFrame() override { angle += 90.0f * world().clock().deltaTime(); }
};

class Drifter : public tf::Component {
  public:
    float offset = 0;
    void onFrame() override { offset += world().clock().unscaledDeltaTime(); }
};

void BM_Frame(benchmark::State& state) {
    const int objects = int(state.range(0));
    tf::World w;
    for (int i = 0; i < objects; ++i) {
        tf::Object& o = w.createObject("Object");
        o.addComponent<Spinner>();
        o.addComponent<Drifter>();
    }
    w.frame(1.0f / 60);  // runs the start hooks
    for (auto _ : state) w.frame(1.0f / 60);
    const double components = 2.0 * objects;
    // Seconds per frame for every 1,000 components.
    state.counters["s_per_1000_components"] =
        benchmark::Counter(components / 1000.0, benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
