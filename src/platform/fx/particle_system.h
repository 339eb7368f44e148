// A particle effect: sparks, explosions, smoke trails, muzzle flashes.
//
// Particles are emitted at a rate while the effect plays, and in bursts at set times of each
// cycle; each lives its own lifetime, moving at its start speed (with gravity), its size and
// colour following curves over its life. Everything runs in game time: at time scale 0 an
// effect stands still. Sparks and explosions are copies of templates that nobody plays, so
// `playOnAwake` starts an effect when its object is created or enabled.
//
// `stop` ends the emission and lets live particles finish; `clear` removes them too. The
// Effects system simulates every enabled effect once a frame, after the frame hooks.
//
// Curves are lists of evenly spaced keys over a particle's life: sizeOverLife [1, 0] shrinks
// to nothing, colorOverLife ["#ffff80", "#ff600080", "#40404000"] cools and fades. Bursts are
// [time, count] pairs. Ranges are [min, max]; each particle draws its value between them.
//
// A step ages every particle at once, but how a particle looks (where it is, its size and
// colour) is worked out only when someone reads the particles: headless nobody draws them, and
// in a window only effects in view are. Each step's time and fall is kept until every live
// particle has had it, and a read applies the kept steps to each particle one by one, with the
// same operations in the same order as stepping it every frame, then the curves and the pose of
// the latest step: the same values to the bit as an effect simulated in full every frame.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/data/fields.h"
#include "platform/fx/particle.h"
#include "platform/math/math.h"

namespace tf {

// Where particles start and which way they go: a point (every way), a sphere (from inside it,
// outwards) or a cone (along the object's forward, spread by `angle`, from a disc of `radius`).
enum class ParticleShape { Point, Sphere, Cone };
std::span<const char* const> enumNames(ParticleShape);

enum class ParticleBlend { Additive, Alpha };
std::span<const char* const> enumNames(ParticleBlend);

class Effects;

class ParticleSystem : public Component {
  public:
    static constexpr float kGravity = 9.81f;

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;        // seconds per cycle
    float emissionRate = 10;   // particles per second
    std::vector<vec2> bursts;  // [time in the cycle, count]
    vec2 startLifetime{5, 5};
    vec2 startSpeed{5, 5};
    vec2 startSize{1, 1};
    Color startColor;
    std::vector<float> sizeOverLife;   // multipliers of the start size; empty: constant
    std::vector<Color> colorOverLife;  // multiplied with the start colour; empty: constant
    float gravityModifier = 0;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 0.5f;
    float angle = 25;  // cone half-angle, degrees
    int maxParticles = 1000;
    bool worldSpace = true;  // false: particles move with the object
    ParticleBlend blend = ParticleBlend::Additive;
    PictureRef texture;
    int seed = 0;  // 0: from the object, so that copies differ but runs repeat

    void describe(Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Starts a new cycle (a playing effect whose emission is over starts again; one still
    // emitting carries on). Live particles are kept.
    void play();
    void stop();
    void clear();
    // From play until stop, or until a one-shot effect's last particle is gone.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Anything to draw or still to come.
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    void setEmissionRate(float rate) { emissionRate = rate; }

    // Advances by `dt` seconds of game time; `density` scales how many particles are emitted.
    void simulate(float dt, float density = 1) {
        // Most effects of a level wait, spent or not yet played: nothing ages, nothing is
        // emitted, nothing follows the object. Inline, as the service asks each one a frame.
        if (!emitting_ && particles_.empty()) {
            if (dt > 0) playing_ = false;
            return;
        }
        step(dt, density);
    }

    // World-space particles, for the renderer (brought up to date here).
    const std::vector<Particle>& particles() const {
        if (!looksCurrent_) bringUpToDate();
        return particles_;
    }
    size_t particleCount() const { return particles_.size(); }
    float cycleTime() const { return time_; }

  private:
    friend class Effects;

    void step(float dt, float density);
    void emitWindow(float from, float to, float density);
    void emit(int count);
    // Ages every live particle by dt (removing the spent ones) and keeps the step, with its
    // gravity, for their motion.
    void ageParticles(float dt, vec3 fall);
    // Applies the kept steps to every particle and gives each the looks of the latest step.
    void bringUpToDate() const;
    // Drops the kept steps that every live particle has had.
    void forgetSteps();
    float draw(vec2 range);
    uint32_t nextRandom();

    struct Step {
        float dt;
        vec3 fall;  // the velocity gained in the step
    };
    mutable std::vector<Particle> particles_;
    // Steps stepBase_ to stepCount_ - 1, for the particles' motion.
    mutable std::vector<Step> steps_;
    mutable uint32_t stepBase_ = 0;
    uint32_t stepCount_ = 0;
    mutable bool looksCurrent_ = true;
    // What the latest step showed the particles with: their space and the object's pose
    // (any step), the curves and the tint (the latest step that aged them).
    bool shownInWorld_ = true;
    mat4 shownPose_{1};
    std::vector<float> shownSizes_;
    std::vector<Color> shownColors_;
    Color shownTint_;
    float time_ = 0;  // into the current cycle
    float rateCarry_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    uint32_t rng_ = 0;
    Effects* listedIn_ = nullptr;  // the service that steps it
    bool awake_ = false;           // among the ones it steps
};

}  // namespace tf
