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
    // Indexed: nothing is added or removed while effects step, but the list is not ours to pin.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->simulate(dt, density_);
}

void Effects::add(ParticleSystem& p) {
    if (std::find(systems_.begin(), systems_.end(), &p) == systems_.end()) systems_.push_back(&p);
}

void Effects::remove(ParticleSystem& p) {
    std::erase(systems_, &p);
}

void Effects::add(Glow& g) {
    if (std::find(glows_.begin(), glows_.end(), &g) == glows_.end()) glows_.push_back(&g);
}

void Effects::remove(Glow& g) {
    std::erase(glows_, &g);
}

}  // namespace tf
