// The effects service of a world: it steps every enabled particle effect once a frame in game
// time, after the frame hooks, and lists what the renderer draws (effects and glows).
// Effects add themselves when enabled and leave when disabled or removed, so the lists hold
// live components only. Most effects of a level wait, spent or not yet played, and stepping
// one changes nothing: only those with something to do are stepped (each effect is stepped on
// its own, so which others are stepped beside it changes nothing of it). An effect is woken
// when it joins and when it plays, and rests once a step leaves it with nothing to show or
// emit.
//
// Particle density comes from the quality preset: 1 is the full count, 0.5 half the
// particles, 0 none at all. The service follows the world's Quality preset whenever that
// changes; setDensity overrides it until the next change of preset.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/system.h"

namespace tf {

class World;
class ParticleSystem;
class Glow;

class Effects : public System {
  public:
    explicit Effects(World& world) : world_(world) {}

    void setDensity(float density);
    float density() const { return density_; }

    void update(float dt) override;

    const std::vector<ParticleSystem*>& particleSystems() const { return systems_; }
    const std::vector<Glow*>& glows() const { return glows_; }

    void add(ParticleSystem& p);
    void remove(ParticleSystem& p);
    // Steps a listed effect from the next frame on, until it rests again (ParticleSystem::play).
    void wake(ParticleSystem& p);
    void add(Glow& g);
    void remove(Glow& g);

  private:
    void followQuality();

    World& world_;
    float density_ = 1;
    uint64_t qualityVersion_ = 0;
    std::vector<ParticleSystem*> systems_;
    std::vector<ParticleSystem*> awake_;  // the listed ones to step
    std::vector<Glow*> glows_;
};

}  // namespace tf
