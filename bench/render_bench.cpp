// What a frame of the desktop host costs with a busy screen: meshes, particles and interface
// elements drawn at 480×800 (run it under xvfb-run; Mesa's llvmpipe draws on the CPU, so the
// real time of a frame is its CPU cost). Two sizes, so that growth shows: half the load and
// the full one (300 meshes, 2,000 particles, 40 interface elements).
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/render_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "hosts/desktop/desktop_host.h"
#include "platform/core/world.h"
#include "platform/data/assets.h"
#include "platform/data/layers.h"
#include "platform/data/scene_loader.h"
#include "platform/engine_setup.h"
#include "platform/fx/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace tf {
namespace {

constexpr const char* kModels[] = {"tree", "house", "box", "aircraft", "#sphere", "#cylinder"};

std::unique_ptr<World> busyWorld(int meshes, int particles, int elements, std::string& error) {
    static const bool ready = [] {
        std::string e;
        layers().load((assetsRoot() / "layers.json").string(), e);
        registerEngineComponents();
        return true;
    }();
    (void)ready;
    auto world = std::make_unique<World>();
    installEngineSystems(*world);
    world->log().setQuiet(true);
    if (!loadScene(*world, std::string(TF_FIXTURES) + "/render_bench.json", 0, error))
        return nullptr;

    // Meshes on a grid over the visible ground, every one in view.
    for (int i = 0; i < meshes; ++i) {
        Object& o = world->createObject("Mesh " + std::to_string(i));
        o.transform().setPosition({-7.5f + float(i % 16), 0, 1.0f + float(i / 16) * 1.4f});
        o.transform().setLocalScale(vec3(0.6f));
        auto& r = o.addComponent<MeshRenderer>();
        r.model = kModels[i % std::size(kModels)];
    }
    // Particles in systems of 250 that stay full: long lives, a cap reached in half a second.
    for (int left = particles, n = 0; left > 0; left -= 250, ++n) {
        Object& o = world->createObject("Effect " + std::to_string(n));
        o.transform().setPosition({-6.0f + float(n % 4) * 4, 1, 4.0f + float(n / 4) * 8});
        auto& p = o.addComponent<ParticleSystem>();
        p.maxParticles = std::min(left, 250);
        p.emissionRate = 1000;
        p.startLifetime = {100, 100};
        p.startSpeed = {0.2f, 0.6f};
        p.startSize = {0.3f, 0.6f};
        p.shape = ParticleShape::Sphere;
        p.radius = 1.5f;
        p.blend = n % 2 ? ParticleBlend::Additive : ParticleBlend::Alpha;
        p.play();
    }
    // Interface: half pictures, half texts, in rows down the screen.
    Object* canvas = world->find("Canvas");
    for (int i = 0; i < elements; ++i) {
        Object& o = world->createObject("Element " + std::to_string(i), canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 1};
        rt.pivot = {0, 1};
        rt.anchoredPosition = {10.0f + float(i % 4) * 115, -10.0f - float(i / 4) * 75};
        rt.sizeDelta = {110, 60};
        if (i % 2) {
            auto& t = o.addComponent<Text>();
            t.text = "Score " + std::to_string(1000 + i);
            t.fontSize = 22;
            t.alignment = TextAlign::MiddleCenter;
        } else {
            o.addComponent<Image>().picture.name = i % 4 ? "button" : "panel";
        }
    }
    return world;
}

void BM_DesktopFrame(benchmark::State& state) {
    if (std::string why; !desktopDisplayAvailable(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    const int k = int(state.range(0));  // percent of the full load
    std::string error;
    auto world = busyWorld(300 * k / 100, 2000 * k / 100, 40 * k / 100, error);
    if (!world) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The quality preset of a level on a mid-range phone (what the game sets in levels 6-15:
    // see assets/quality.json); TF_BENCH_QUALITY picks another.
    const char* q = std::getenv("TF_BENCH_QUALITY");
    world->system<Quality>()->setLevel(q ? std::atoi(q) : 7);
    DesktopOptions opts;
    if (const char* shot = std::getenv("TF_BENCH_SCREENSHOT")) {
        opts.screenshot = shot;  // a look at what is measured
        opts.atFrame = 61;
    }
    DesktopHost host(*world, opts);
    if (!host.open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Warm up: shaders built, meshes uploaded, glyphs baked, the particle systems full.
    for (int i = 0; i < 60; ++i) host.step(1.0f / 60);
    host.resetFrameStats();
    for (auto _ : state) host.step(1.0f / 60);
    // The host's own figures: the frame's work up to the buffer swap (--stats's "cpu").
    const FrameStats& s = host.frameStats();
    state.counters["cpu_median_ms"] = FrameStats::quantile(s.cpuSeconds(), 0.5) * 1e3;
    state.counters["cpu_p95_ms"] = FrameStats::quantile(s.cpuSeconds(), 0.95) * 1e3;
    state.counters["meshes"] = 300.0 * k / 100;
}
// Real time is the figure: llvmpipe rasterises on worker threads, so the main thread's own CPU
// time (the "CPU" column) leaves most of a frame's cost out. cpu_median_ms is what --stats
// reports: the frame's work up to the buffer swap.
BENCHMARK(BM_DesktopFrame)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tf
