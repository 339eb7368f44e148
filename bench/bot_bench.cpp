// What the bot's choice is made of, at two sizes each so that growth shows: asking components
// whether they are of a kind (per 10,000 questions, with 10 and 100 kinds of component in the
// world), weighing its 4 × 33 candidate spots against the moments threats come in reach
// (per 1,000 moments), and looking a flier's path ahead 25 steps (per 1,000 looks, on paths
// of 10 and 100 control points).
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/candidate_danger.h"
#include "platform/core/world.h"
#include "platform/engine_setup.h"
#include "platform/paths/path.h"

namespace {

template <int N>
class Kind : public tf::Component {};

class Wanted : public tf::Component {};

template <int... N>
void addKinds(tf::Object& o, int count, std::integer_sequence<int, N...>) {
    int made = 0;
    ((made++ < count ? (void)o.addComponent<Kind<N>>() : (void)0), ...);
}

void BM_ComponentCast(benchmark::State& state) {
    const int kinds = int(state.range(0));
    tf::World w;
    // Components of `kinds` kinds and the wanted one: the answers for every kind are kept.
    tf::Object& o = w.createObject("Kinds");
    addKinds(o, kinds, std::make_integer_sequence<int, 100>{});
    o.addComponent<Wanted>();
    std::vector<tf::Component*> asked;
    for (const auto& c : o.components()) asked.push_back(c.get());
    constexpr int kQuestions = 10000;
    int found = 0;
    for (auto _ : state) {
        size_t next = 0;
        for (int i = 0; i < kQuestions; ++i) {
            found += tf::componentCast<Wanted>(asked[next]) != nullptr;
            if (++next == asked.size()) next = 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["s_per_10000_questions"] = benchmark::Counter(
        1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_AddDanger(benchmark::State& state) {
    const int count = int(state.range(0));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0, 1);
    const tf::DangerView view{{0, 10}, 4, 2.5f, 1.5f};
    const std::vector<float> rows{12, 15, 18.5f, 10.5f};
    std::vector<float> xs(33);
    for (size_t i = 0; i < xs.size(); ++i) xs[i] = -10 + 20 * float(i) / float(xs.size() - 1);
    std::vector<tf::DangerMoment> moments;
    for (int k = 0; k < count; ++k)
        moments.push_back({{20 * unit(rng) - 10, 8 + 12 * unit(rng)},
                           0.05f * float(k % 25),
                           k % 4 == 0 ? 5.0f : 1.6f,
                           k % 5 == 0 ? 8.0f : 1.0f,
                           k % 3 == 0});
    std::vector<float> danger(rows.size() * xs.size());
    for (auto _ : state) {
        std::fill(danger.begin(), danger.end(), 0.0f);
        tf::addDanger(moments, view, rows, xs, danger);
        benchmark::DoNotOptimize(danger.data());
    }
    state.counters["s_per_1000_moments"] =
        benchmark::Counter(count / 1000.0, benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}

void BM_PathLookAhead(benchmark::State& state) {
    const int points = int(state.range(0));
    tf::registerEngineComponents();
    tf::World w;
    tf::Object& o = w.createObject("Path");
    tf::Path& path = o.addComponent<tf::Path>();
    // A weaving flight along z, four units between control points.
    for (int i = 0; i < points; ++i) {
        tf::Object& c = w.createObject("P" + std::to_string(i), &o);
        c.transform().setPosition({i % 2 ? 3.0f : -3.0f, 0, 4.0f * float(i)});
    }
    const float length = path.length();
    constexpr int kLooks = 1000;
    constexpr int kSteps = 25;
    std::array<float, kSteps> along;
    std::array<tf::vec3, kSteps> out;
    for (auto _ : state) {
        for (int look = 0; look < kLooks; ++look) {
            // A flier at 8 units a second, looked ahead 1.2 s in steps of 0.05 s.
            const float from = length * float(look) / float(kLooks);
            for (int k = 0; k < kSteps; ++k) along[size_t(k)] = from + 8.0f * 0.05f * float(k);
            path.pointsAt(along, out);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.counters["s_per_1000_looks"] = benchmark::Counter(
        1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_ComponentCast)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddDanger)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathLookAhead)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
