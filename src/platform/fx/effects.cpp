#include "platform/fx/effects.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/fx/glow.h"
#include "platform/fx/particle_system.h"
#include "platform/render/quality.h"

namespace tf {

void Effects::setDensity(float density) {
    density_ = std::max(0.0f, density);
}

void Effects::followQuality() {
    const Quality* q = world_.system<Quality>();
    if (!q || q->version() == qualityVersion_) return;
    qualityVersion_ = q->version();
    density_ = std::max(0.0f, q->preset().particleDensity);
}

void Effects::update(float dt) {
    followQuality();
    // Indexed: nothing is added or removed while effects step. An effect at rest has nothing
    // to show or emit and is not playing: a step of it would leave it as it is.
    size_t kept = 0;
    for (size_t i = 0; i < awake_.size(); ++i) {
        ParticleSystem* p = awake_[i];
        p->simulate(dt, density_);
        if (p->isAlive() || p->isPlaying())
            awake_[kept++] = p;
        else
            p->awake_ = false;
    }
    awake_.resize(kept);
}

void Effects::add(ParticleSystem& p) {
    if (std::find(systems_.begin(), systems_.end(), &p) == systems_.end()) systems_.push_back(&p);
    p.listedIn_ = this;
    wake(p);
}

void Effects::remove(ParticleSystem& p) {
    std::erase(systems_, &p);
    if (p.awake_) std::erase(awake_, &p);
    p.awake_ = false;
    if (p.listedIn_ == this) p.listedIn_ = nullptr;
}

void Effects::wake(ParticleSystem& p) {
    if (p.awake_ || p.listedIn_ != this) return;
    p.awake_ = true;
    awake_.push_back(&p);
}

void Effects::add(Glow& g) {
    if (std::find(glows_.begin(), glows_.end(), &g) == glows_.end()) glows_.push_back(&g);
}

void Effects::remove(Glow& g) {
    std::erase(glows_, &g);
}

}  // namespace tf
