// Cost of stepping particle effects: one effect holding N live particles, and N effects of a
// few dozen particles each (a battle full of sparks). Reported per 1,000 particles at several
// sizes, so that growth shows: the step should stay linear in the particles alive.
#include <benchmark/benchmark.h>

#include "platform/core/world.h"
#include "platform/fx/effects.h"
#include "platform/fx/particle_system.h"

namespace {

// A steady state: emission replaces what dies, so the count stays near rate x lifetime.
void configure(tf::ParticleSystem& p, int particles) {
    p.looping = true;
    p.startLifetime = {1, 1};
    p.emissionRate = float(particles);
    p.maxParticles = particles * 2;
    p.startSpeed = {2, 6};
    p.gravityModifier = 0.5f;
    p.sizeOverLife = {0.5f, 1, 0};
    p.colorOverLife = {{1, 1, 0.6f, 1}, {1, 0.4f, 0, 0.8f}, {0.2f, 0.2f, 0.2f, 0}};
    p.shape = tf::ParticleShape::Sphere;
}

void report(benchmark::State& state, double particles) {
    state.counters["particles"] = particles;
    // Seconds per frame for every 1,000 live particles.
    state.counters["s_per_1000_particles"] =
        benchmark::Counter(particles / 1000.0, benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}

void BM_OneEffect(benchmark::State& state) {
    tf::World w;
    auto& fx = w.addSystem<tf::Effects>(w);
    tf::Object& o = w.createDetached("Effect");
    configure(o.addComponent<tf::ParticleSystem>(), int(state.range(0)));
    w.attach(o, tf::Residence::Scene);
    for (int i = 0; i < 90; ++i) w.frame(1.0f / 60);  // fill up to the steady state
    for (auto _ : state) w.frame(1.0f / 60);
    report(state, double(fx.particleSystems()[0]->particleCount()));
}

void BM_ManyEffects(benchmark::State& state) {
    tf::World w;
    auto& fx = w.addSystem<tf::Effects>(w);
    for (int i = 0; i < state.range(0); ++i) {
        tf::Object& o = w.createDetached("Sparks");
        configure(o.addComponent<tf::ParticleSystem>(), 40);
        o.transform().setPosition(tf::vec3(float(i), 0, 0));
        w.attach(o, tf::Residence::Scene);
    }
    for (int i = 0; i < 90; ++i) w.frame(1.0f / 60);
    for (auto _ : state) w.frame(1.0f / 60);
    size_t live = 0;
    for (auto* p : fx.particleSystems()) live += p->particleCount();
    report(state, double(live));
}

}  // namespace

BENCHMARK(BM_OneEffect)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ManyEffects)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
