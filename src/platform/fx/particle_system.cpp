#include "platform/fx/particle_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/fx/effects.h"

namespace tf {

std::span<const char* const> enumNames(ParticleShape) {
    static constexpr std::array<const char*, 3> kNames{"Point", "Sphere", "Cone"};
    return kNames;
}

std::span<const char* const> enumNames(ParticleBlend) {
    static constexpr std::array<const char*, 2> kNames{"Additive", "Alpha"};
    return kNames;
}

namespace {

// A cycle shorter than this would spin the looping emitter without advancing.
constexpr float kMinDuration = 0.01f;
// However a scene sets its counts, one effect never holds more than this: a typo of a few
// zeros must not take the memory of the phone.
constexpr int kParticleLimit = 100000;

int boundedCount(float n) {
    return n >= 1 ? static_cast<int>(std::min(n, static_cast<float>(kParticleLimit))) : 0;
}

inline float sampleCurve(std::span<const float> keys, float x) {
    if (keys.empty()) return 1;
    if (keys.size() == 1) return keys[0];
    const float f = std::clamp(x, 0.0f, 1.0f) * static_cast<float>(keys.size() - 1);
    const size_t i = std::min(static_cast<size_t>(f), keys.size() - 2);
    const float t = f - static_cast<float>(i);
    return keys[i] + (keys[i + 1] - keys[i]) * t;
}

inline Color sampleGradient(std::span<const Color> keys, float x) {
    if (keys.empty()) return {};
    if (keys.size() == 1) return keys[0];
    const float f = std::clamp(x, 0.0f, 1.0f) * static_cast<float>(keys.size() - 1);
    const size_t i = std::min(static_cast<size_t>(f), keys.size() - 2);
    const float t = f - static_cast<float>(i);
    const Color& a = keys[i];
    const Color& b = keys[i + 1];
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void ParticleSystem::describe(Fields& f) {
    f.pub("playOnAwake", playOnAwake);
    f.pub("looping", looping);
    f.pub("duration", duration);
    f.pub("emissionRate", emissionRate);
    f.pub("bursts", bursts);
    f.pub("startLifetime", startLifetime);
    f.pub("startSpeed", startSpeed);
    f.pub("startSize", startSize);
    f.pub("startColor", startColor);
    f.pub("sizeOverLife", sizeOverLife);
    f.pub("colorOverLife", colorOverLife);
    f.pub("gravityModifier", gravityModifier);
    f.pub("shape", shape);
    f.pub("radius", radius);
    f.pub("angle", angle);
    f.pub("maxParticles", maxParticles);
    f.pub("worldSpace", worldSpace);
    f.pub("blend", blend);
    f.pub("texture", texture);
    f.pub("seed", seed);
    f.priv("time", time_);
    f.priv("playing", playing_);
    f.priv("emitting", emitting_);
}

void ParticleSystem::onCreate() {
    // A copy of a playing effect gets its settings, not its particles or its cycle.
    clear();
    time_ = 0;
    rateCarry_ = 0;
    playing_ = emitting_ = false;
    rng_ = static_cast<uint32_t>(seed != 0 ? seed : object().instanceId()) * 2654435761u + 1;
}

void ParticleSystem::onEnable() {
    if (Effects* e = world().system<Effects>()) e->add(*this);
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    if (Effects* e = world().system<Effects>()) e->remove(*this);
}

void ParticleSystem::play() {
    playing_ = true;
    if (listedIn_) listedIn_->wake(*this);
    if (emitting_) return;
    emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
}

void ParticleSystem::stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::clear() {
    particles_.clear();
    forgetSteps();
    looksCurrent_ = true;
}

uint32_t ParticleSystem::nextRandom() {
    // xorshift32: the effect's own stream, so effects never move the game's random numbers.
    if (rng_ == 0) rng_ = 0x9e3779b9u;
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return rng_;
}

float ParticleSystem::draw(vec2 range) {
    const float u = static_cast<float>(nextRandom() >> 8) / static_cast<float>(1 << 24);
    return range.x + (range.y - range.x) * u;
}

void ParticleSystem::emit(int count) {
    const int limit = std::clamp(maxParticles, 0, kParticleLimit);
    // Most frames of a steady rate emit nothing; the emitter's pose is not worth reading then.
    if (count <= 0 || static_cast<int>(particles_.size()) >= limit) return;
    const Transform& t = transform();
    const quat rot = t.rotation();
    // The same for every particle of the call.
    const float coneDrop = 1 - std::cos(glm::radians(std::clamp(angle, 0.0f, 90.0f)));
    const float startSizeFactor = sampleCurve(sizeOverLife, 0);
    const Color startTint = times(startColor, sampleGradient(colorOverLife, 0));
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < limit; ++i) {
        // A direction and a start point in the emitter's own frame.
        vec3 dir{0, 0, 1};
        vec3 at{0};
        const float u = draw({0, 1}), v = draw({0, 1});
        const float phi = 2 * std::numbers::pi_v<float> * v;
        const float cosPhi = std::cos(phi), sinPhi = std::sin(phi);
        if (shape == ParticleShape::Cone) {
            const float cosT = 1 - u * coneDrop;
            const float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
            dir = {sinT * cosPhi, sinT * sinPhi, cosT};
            const float r = radius * std::sqrt(draw({0, 1}));
            at = {r * cosPhi, r * sinPhi, 0};
        } else {
            const float z = 2 * u - 1;
            const float s = std::sqrt(std::max(0.0f, 1 - z * z));
            dir = {s * cosPhi, s * sinPhi, z};
            if (shape == ParticleShape::Sphere) at = dir * (radius * std::cbrt(draw({0, 1})));
        }
        Particle p;
        p.lifetime = std::max(draw(startLifetime), 1e-3f);
        p.startSize = draw(startSize);
        p.size = p.startSize * startSizeFactor;
        p.color = startTint;
        const float speed = draw(startSpeed);
        if (worldSpace) {
            p.local = t.transformPoint(at);
            p.velocity = rot * dir * speed;
        } else {
            p.local = at;
            p.velocity = dir * speed;
        }
        p.position = worldSpace ? p.local : t.transformPoint(p.local);
        p.since = stepCount_;  // emitted after this step's aging
        particles_.push_back(p);
    }
}

void ParticleSystem::emitWindow(float from, float to, float density) {
    for (vec2 b : bursts) {
        const bool inside = b.x >= from && b.x < to;
        if (!inside || !(b.y >= 1) || density <= 0) continue;
        emit(std::max(1, boundedCount(std::round(b.y * density))));
    }
    rateCarry_ += std::max(0.0f, emissionRate) * density * (to - from);
    const int n = boundedCount(rateCarry_);
    // What the effect could not hold is dropped, not saved up for later.
    rateCarry_ = n >= kParticleLimit ? 0 : rateCarry_ - static_cast<float>(n);
    emit(n);
}

namespace {

// The shown copy of a curve, rewritten only when the curve changed (bit for bit: a key of -0
// shades as its own).
template <class T>
void keepCopy(std::vector<T>& copy, const std::vector<T>& curve) {
    if (copy.size() != curve.size() ||
        (!curve.empty() && std::memcmp(copy.data(), curve.data(), curve.size() * sizeof(T)) != 0))
        copy = curve;
}

}  // namespace

void ParticleSystem::ageParticles(float dt, vec3 fall) {
    // The spent ones go, in the order of the list; the motion of the rest waits for a read.
    steps_.push_back({dt, fall});
    ++stepCount_;
    Particle* const all = particles_.data();
    const size_t n = particles_.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        Particle& p = all[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        if (kept != i) all[kept] = p;
        ++kept;
    }
    particles_.resize(kept);
    keepCopy(shownSizes_, sizeOverLife);
    keepCopy(shownColors_, colorOverLife);
    shownTint_ = startColor;
    // The steps before the oldest live particle's first are had by all; the list goes from
    // the oldest, so its first particle is the one to ask.
    if (particles_.empty()) {
        forgetSteps();
    } else if (const uint32_t had = particles_.front().since - stepBase_;
               had > 64 && had * 2 > steps_.size()) {
        steps_.erase(steps_.begin(), steps_.begin() + had);
        stepBase_ += had;
    }
    // A particle that lives for ever would keep every step: past a few thousand they are
    // applied, and so is the numbering started again long before it could run over.
    if (steps_.size() > 4096 || stepCount_ > (1u << 30)) {
        bringUpToDate();
        for (Particle& p : particles_) p.since = 0;
        stepCount_ = stepBase_ = 0;
        steps_.clear();
    }
}

void ParticleSystem::forgetSteps() {
    steps_.clear();
    stepBase_ = stepCount_;
}

void ParticleSystem::bringUpToDate() const {
    // Per particle what a full step did, step by step: the velocity gains the step's fall,
    // the place moves by the velocity over the step. Then the looks of the latest step's age,
    // curves and pose; the curves' keys are looked up once for the whole pass.
    const std::span<const float> sizeKeys(shownSizes_);
    const std::span<const Color> colorKeys(shownColors_);
    const Color tint = shownTint_;
    const Step* const steps = steps_.data();
    for (Particle& p : particles_) {
        for (uint32_t k = p.since; k < stepCount_; ++k) {
            const Step& s = steps[k - stepBase_];
            p.velocity += s.fall;
            p.local += p.velocity * s.dt;
        }
        p.since = stepCount_;
        const float x = p.age / p.lifetime;
        p.size = p.startSize * sampleCurve(sizeKeys, x);
        p.color = times(tint, sampleGradient(colorKeys, x));
        p.position = shownInWorld_ ? p.local : vec3(shownPose_ * vec4(p.local, 1));
    }
    steps_.clear();
    stepBase_ = stepCount_;
    looksCurrent_ = true;
}

void ParticleSystem::step(float dt, float density) {
    if (dt > 0) {
        vec3 gravity{0, -kGravity * gravityModifier, 0};
        if (!worldSpace) gravity = transform().inverseTransformDirection(gravity);
        ageParticles(dt, gravity * dt);

        const float cycle = std::max(duration, kMinDuration);
        float left = dt;
        while (emitting_ && left > 0) {
            const float step = std::min(left, cycle - time_);
            emitWindow(time_, time_ + step, density);
            time_ += step;
            left -= step;
            if (time_ >= cycle) {
                if (looping) {
                    time_ = 0;
                } else {
                    time_ = cycle;
                    emitting_ = false;
                }
            }
        }
        if (!emitting_ && particles_.empty()) playing_ = false;
    }
    // Local-space particles follow their object even while time stands still: they are shown
    // at the pose of the latest step. World-space ones stand where their motion put them.
    shownInWorld_ = worldSpace;
    if (!worldSpace) shownPose_ = transform().localToWorld();
    looksCurrent_ = particles_.empty();
}

}  // namespace tf
