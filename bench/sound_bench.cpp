// What sounds cost a run: every sound and piece of music the game ships, measured (the null
// device's need: the length alone), rendered, and read back from the disk cache. Reported per
// file, so that the three compare directly.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/sound_bank.h"
#include "platform/data/assets.h"

namespace {

namespace fs = std::filesystem;

struct SoundFile {
    std::string name, file, text;
    bool music;
};

const std::vector<SoundFile>& shipped() {
    static const std::vector<SoundFile> files = [] {
        std::vector<SoundFile> out;
        for (const char* folder : {"sounds", "music"})
            for (const auto& e : fs::directory_iterator(tf::assetsRoot() / folder)) {
                std::ifstream in(e.path());
                std::ostringstream text;
                text << in.rdbuf();
                out.push_back({e.path().stem().string(),
                               std::string(folder) + "/" + e.path().filename().string(), text.str(),
                               std::string(folder) == "music"});
            }
        return out;
    }();
    return files;
}

// Each round names the sounds afresh: the process keeps what it made by name and text.
void run(benchmark::State& state, bool render, const tf::SoundCache& disk, bool fresh) {
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (const SoundFile& f : shipped()) {
            std::string error;
            const std::string name = fresh ? f.name + "_" + std::to_string(round) : f.name;
            auto pcm = tf::SoundBank::make(name, f.text, f.file, f.music, render, disk, error);
            benchmark::DoNotOptimize(pcm);
        }
    }
    state.counters["per_file"] =
        benchmark::Counter(double(shipped().size()), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_Measure(benchmark::State& state) {
    run(state, false, tf::SoundCache(), true);
}

void BM_Render(benchmark::State& state) {
    run(state, true, tf::SoundCache(), true);
}

// Reading a kept render back: the cache is filled once, then every round asks it directly.
void BM_ReadFromDiskCache(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / "tf_sound_bench_cache";
    fs::remove_all(folder);
    const tf::SoundCache disk(folder);
    for (const SoundFile& f : shipped()) {
        std::string error;
        tf::SoundBank::make("bench_" + f.name, f.text, f.file, f.music, true, disk, error);
    }
    for (auto _ : state)
        for (const SoundFile& f : shipped()) {
            const std::string key =
                std::string(f.music ? "m:" : "s:") + "bench_" + f.name + '\n' + f.text;
            auto samples = disk.find(key);
            benchmark::DoNotOptimize(samples);
        }
    state.counters["per_file"] =
        benchmark::Counter(double(shipped().size()), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_Measure)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReadFromDiskCache)->Unit(benchmark::kMillisecond);
